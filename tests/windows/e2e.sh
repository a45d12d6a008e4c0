#!/usr/bin/env bash
# End-to-end tests of PVext.exe under Wine on a 1366×768 Xvfb, as a child plays it.
# Usage: e2e.sh PVext.exe CASE    (CASE: start, whole-game, missing-list, report, options, elsewhere,
# archive, unsaved, second-start, words, words-fit, auto-pace, class, voice, word-return; or bench, which is no
# test: it plays ROUNDS rounds (default 5) at each of the exposures in SECONDS (default "2 4 6") and
# prints how long the words were on the screen, from the program's own record of its paints)
test_name=$2
. "$(dirname "$0")/lib.sh"
exe=$(realpath "$1")

green=008000
girl=500,270
boy=930,270
exit_button=32,13
start_button=910,100 # the part of «Вперёд!» that «Далее» does not cover
next_button=756,95

# A content set that is easy to read back: word N is «словоN» (Windows-1251, CR LF), its picture is
# a flat colour whose red is 2N, and the cover is magenta.
make_content() {
    local dir=$1
    mkdir -p "$dir/subjects"
    for n in $(seq 115); do printf 'слово%d\r\n' "$n"; done | iconv -f UTF-8 -t CP1251 >"$dir/Word116.str"
    for n in $(seq 115); do
        convert -size 200x200 "xc:rgb($((2 * n)),96,160)" "BMP3:$dir/subjects/слово$n.bmp"
    done
    convert -size 200x200 'xc:rgb(255,0,255)' "BMP3:$dir/pz200.bmp"
}
colour_of_word() { printf '%02x60a0' $((2 * $1)); }
cover=ff00ff
slot_centres=(124,172 340,212 556,172 764,292 972,260 1180,196 140,388 356,428 556,380 780,500 1012,468 1220,404)
# A point of the frame drawn around each slot's picture after a miss, where no other picture lies
# over it: the gap left of the picture, but for slot 9, whose left lies under slot 8: above it.
frame_points=(21,172 237,212 453,172 661,292 869,260 1077,196 37,388 253,428 556,277 677,500 909,468 1117,404)
# A point of the light band the word said is written on, over the top of each slot's picture, left of
# the word (form::kWordCaption: 58 pixels tall, 6 pixels clear each side of the word).
band_points=(26,101 242,141 458,101 666,221 874,189 1082,125 42,317 258,357 458,309 682,429 914,397 1122,333)
band=fffadc

game_dir="$work/game"
start_x
case $test_name in
start)
    make_content "$game_dir"
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    read -r a b c d e <<<"$(pixels 683,600 5,760 1360,5 $girl $boy)"
    [ "$a $b $c" = "$green $green $green" ] || fail "the window is not green all over ($a $b $c)"
    [ "$d" != $green ] && [ "$e" != $green ] || fail "the two players' pictures are not shown"
    [ "$(pixel 330,656)" = $green ] || fail "the level bars show before a player is chosen"
    [ "$(pixel $exit_button)" != $green ] || fail "no exit button"
    ;;
whole-game)
    make_content "$game_dir"
    printf '4\r\n2\r\n' >"$game_dir/Ki.txt" # four points, two seconds: the next point earns a sticker
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    click ${girl/,/ }
    wait_pixel 330,656 ffffff # the level bars
    click 330 656
    play_round() { # $1: whether to pick a wrong picture first
        local word n target found="" words=$(events words-painted) boards=$(events board-painted)
        click ${start_button/,/ }
        word=$(wait_event words-painted "$words")
        n=${word#слово}
        target=$(colour_of_word "$n")
        [ "$(pixel 160,590)" = ffffff ] || fail "no word box"
        wait_board "$boards"
        read -r -a colours <<<"$(pixels "${slot_centres[@]}")"
        for k in "${!colours[@]}"; do
            [ "${colours[$k]}" = "$target" ] && found=$k
        done
        [ -n "$found" ] || fail "the picture of «$word» ($target) is not on the board: ${colours[*]}"
        if [ "$1" = wrong ]; then
            local wrong=$(((found + 1) % 12))
            click ${slot_centres[$wrong]/,/ }
            wait_pixel "${slot_centres[$wrong]}" $cover
        fi
        click ${slot_centres[$found]/,/ }
        # The round is over: every other picture is covered, the right one stays.
        wait_pixel "${slot_centres[$(((found + 2) % 12))]}" $cover
        [ "$(pixel "${slot_centres[$found]}")" = "$target" ] || fail "the right picture was covered"
        wait_pixel 760,150 "!$green" # «Далее»
        click ${next_button/,/ }
    }
    play_round wrong # a miss: no point
    play_round right # faultless: the fifth point
    [ "$(pixel 28,740)" = $green ] || fail "a sticker before the fifth point"
    boards=$(events board-painted)
    click ${start_button/,/ }
    wait_pixel 28,740 "!$green" # the first sticker comes with the next round
    wait_board "$boards"
    click ${exit_button/,/ }
    wait_windows 2
    key Return # «Да»
    wait_game_end
    [ "$status" = 0 ] || fail "exit status $status"
    [ "$(od -An -c "$game_dir/Ki.txt" | tr -s ' ')" = " 5 \r \n 2 \r \n" ] ||
        fail "Ki.txt holds $(od -An -c "$game_dir/Ki.txt")"
    ;;
voice)
    # Hearing the words: Wine has no speech API voice, so after a round with a miss the word is shown
    # over its framed picture in silence for a while, then taken away, and the game plays on; a word's
    # recording in voices\ is played after a miss while its picture is framed and the word written
    # over it, and «Далее» stops it and takes the frame away.
    make_content "$game_dir"
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    click ${girl/,/ }
    wait_pixel 330,656 ffffff
    click 330 656
    missed_round() { # a round with a wrong pick first, left settled; sets word, frame and band (points of the frame around the right picture and of the band over it)
        local found="" words=$(events words-painted) boards=$(events board-painted)
        click ${start_button/,/ }
        word=$(wait_event words-painted "$words")
        wait_board "$boards"
        read -r -a colours <<<"$(pixels "${slot_centres[@]}")"
        for k in "${!colours[@]}"; do [ "${colours[$k]}" = "$(colour_of_word "${word#слово}")" ] && found=$k; done
        [ -n "$found" ] || fail "the picture of «$word» is not on the board"
        local wrong=$(((found + 1) % 12)) centre=${slot_centres[$found]}
        click ${slot_centres[$wrong]/,/ }
        wait_pixel "${slot_centres[$wrong]}" $cover
        click ${centre/,/ }
        wait_pixel 760,150 "!$green" # «Далее»
        frame=${frame_points[$found]}
        band_point=${band_points[$found]}
    }
    missed_round
    wait_pixel "$frame" ffff00
    [ "$(pixel "$band_point")" = $band ] || fail "the word is not written over its framed picture"
    wait_pixel "$frame" $green # its time is up
    [ "$(pixel "$band_point")" != $band ] || fail "the word stayed when its frame went"
    [[ $(wait_event voice 0) == none* ]] || fail "a voice was found: $(grep ' voice ' "$work/trace")"
    [ "$(events voice-say)$(events voice-play)" = 00 ] || fail "something was said without a voice"
    click ${next_button/,/ }
    wait_pixel 760,150 $green

    mkdir -p "$game_dir/voices"
    python3 - "$game_dir/voices" <<'PY'
import sys, wave
for n in range(1, 40):
    with wave.open(f"{sys.argv[1]}/слово{n}.wav", "wb") as w:
        w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000)
        w.writeframes(b"\x80" * 8000 * 4)  # four seconds of silence
PY
    missed_round
    played=$(wait_event voice-play 0)
    [[ $played == *"voices\\$word.wav" || $played == *"voices/$word.wav" ]] || fail "played «$played», not the recording of «$word»"
    wait_pixel "$frame" ffff00
    [ "$(pixel "$band_point")" = $band ] || fail "the word is not written over its picture while it is said"
    stops=$(events voice-stop)
    click ${next_button/,/ }
    wait_event voice-stop "$stops" >/dev/null
    wait_pixel "$frame" $green
    boards=$(events board-painted)
    click ${start_button/,/ }
    wait_board "$boards" # it plays on
    click ${exit_button/,/ }
    wait_windows 2
    key Return
    wait_game_end
    [ "$status" = 0 ] || fail "exit status $status"

    # The words window says there is no voice, takes a WAV file as word 1's recording (the one
    # before kept in voices\прежние) and plays it when listened to; with no sound card, «Запись
    # голоса…» says in one sentence that there is no microphone.
    python3 -c "import wave; w = wave.open('$work/mine.wav', 'wb'); w.setnchannels(1); w.setsampwidth(2); w.setframerate(16000); w.writeframes(bytes(16000)); w.close()"
    start_game "$exe" "$game_dir" --words
    wait_event words-shown 0 $start_margin >/dev/null
    [[ $(wait_event voice 0) == none* ]] || fail "the words window found a voice"
    for _ in 1 2 3 4 5; do # a key sent as Wine hands the window the keyboard is lost
        key ctrl+g
        sleep 1
        [ "$(windows)" -eq 2 ] && break
    done
    wait_windows 2 # the open-file dialog
    xdotool type --delay 20 "$(winepath -w "$work/mine.wav")"
    key Return
    [ "$(wait_event recording-taken 0)" = 1 ] || fail "the recording went to another word"
    wait_windows 2
    key Return # the box that says where it went
    wait_windows 1
    cmp -s "$work/mine.wav" "$game_dir/voices/слово1.wav" || fail "voices/слово1.wav is not the file taken"
    [ -f "$game_dir/voices/прежние/слово1.wav" ] || fail "the recording before was not kept"
    plays=$(events voice-play)
    key ctrl+l
    [[ $(wait_event voice-play "$plays") == *слово1.wav ]] || fail "listening played no recording"
    boxes=$(events error-box)
    key ctrl+r
    [[ $(wait_event error-box "$boxes") == "Микрофон не найден: "* ]] || fail "no sentence about the microphone"
    [ "$(events recording-started)" = 0 ] || fail "a recording started without a microphone"
    wait_windows 2
    key Return
    wait_windows 1
    ;;
word-return)
    # A missed word comes back: the first round's word is missed on purpose (a wrong pick first) and
    # is due again three rounds after each showing; missed once more at its first return, it is among
    # the report's hard words; read right when it comes after that, twice in a row, it is done for the
    # day and among the words read with confidence. Every other word is missed too, so the rounds between hold words that come
    # due as well; they cannot get in its way: one word is shown a round, and a word is due exactly
    # three rounds after its showing, so only the word shown three rounds before is ever due. The
    # draw may bring the missed word early by chance (1 in 39 a round): it is read right then too, and
    # counted from that showing, as the game counts it.
    make_content "$game_dir"
    printf '0\r\n2\r\n' >"$game_dir/Ki.txt" # two-second exposures: a dozen boards come quickly
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    click ${girl/,/ }
    wait_pixel 330,656 ffffff
    click 330 656
    missed="" missed_in=0 last_shown=0 right_in_row=0 came_back=0
    shown=() # each round's word number and whether it was read right (1) or missed (0): "n:1"
    while [ -z "$missed" ] || [ $right_in_row -lt 2 ]; do
        round=$((${#shown[@]} + 1))
        [ $round -le 12 ] || fail "word $missed was not read right twice in a row within 12 rounds"
        words=$(events words-painted) boards=$(events board-painted)
        click ${start_button/,/ }
        word=$(wait_event words-painted "$words")
        n=${word#слово}
        wait_board "$boards"
        read -r -a colours <<<"$(pixels "${slot_centres[@]}")"
        found=""
        for k in "${!colours[@]}"; do [ "${colours[$k]}" = "$(colour_of_word "$n")" ] && found=$k; done
        if [ -n "$missed" ] && [ $round -eq $((last_shown + 3)) ]; then
            [ "$n" = "$missed" ] ||
                fail "round $round shows «$word», not «слово$missed», missed in round $missed_in and due now"
            came_back=$((came_back + 1))
        fi
        [ -n "$found" ] || fail "round $round: the picture of «$word» is not on the board: ${colours[*]}"
        right=0
        if [ "$n" = "$missed" ]; then
            right=1
            [ $round -eq $((last_shown + 3)) ] && [ $came_back -eq 1 ] && right=0 # its first return
        fi
        if [ $right = 0 ]; then
            wrong=$(((found + 1) % 12))
            click ${slot_centres[$wrong]/,/ }
            wait_pixel "${slot_centres[$wrong]}" $cover
        fi
        click ${slot_centres[$found]/,/ }
        wait_pixel 760,150 "!$green" # «Далее»: the round is settled
        [ "$(pixel "${slot_centres[$found]}")" = "$(colour_of_word "$n")" ] || fail "the right picture was covered"
        shown+=("$n:$right")
        if [ -z "$missed" ]; then
            missed=$n missed_in=$round last_shown=$round
        elif [ "$n" = "$missed" ] && [ $right = 1 ]; then
            last_shown=$round right_in_row=$((right_in_row + 1))
        elif [ "$n" = "$missed" ]; then
            last_shown=$round right_in_row=0
            # The folder as it is now, for the report of the rounds so far (made once the game is left).
            deadline=$(deadline_after)
            while [ "$(wc -l <"$game_dir/Ki-history.csv")" -le $round ]; do
                before "$deadline" || fail "round $round is not in the history"
                sleep 0.1
            done
            mkdir -p "$work/then"
            cp "$game_dir/Word116.str" "$game_dir/Ki-history.csv" "$work/then/"
        fi
        click ${next_button/,/ }
        wait_pixel 760,150 $green
    done
    [ $came_back -ge 1 ] || fail "word $missed never came back when due"

    # The history says what the screen showed: each round's word, a miss with the field that says the
    # word was not read, a read right without it; the missed word's lines are the rounds it was shown.
    history="$game_dir/Ki-history.csv"
    deadline=$(deadline_after)
    while [ "$(wc -l <"$history")" -le ${#shown[@]} ]; do
        before "$deadline" || fail "the history holds $(wc -l <"$history") lines after ${#shown[@]} rounds"
        sleep 0.1
    done
    for i in "${!shown[@]}"; do
        n=${shown[$i]%:*} line=$(sed -n "$((i + 2))p" "$history" | tr -d '\r')
        [ "$(echo "$line" | cut -d, -f5)" = "слово$n" ] || fail "round $((i + 1)) reads «$line» in the history, not «слово$n»"
        if [ "${shown[$i]#*:}" = 1 ]; then
            [[ $line =~ ,да,[0-9]+$ ]] || fail "round $((i + 1)), read right, reads «$line» in the history"
        else
            [[ $line =~ ,нет,[0-9]+,"не прочитано: 1"$ ]] || fail "round $((i + 1)), missed, reads «$line» in the history"
        fi
    done

    # The reports: after its second miss the word was among the hard ones; read right twice since,
    # it is among those read with confidence and no longer hard. (No browser in the test prefix: one
    # box names the page.)
    [ -f "$work/then/Ki-history.csv" ] || fail "word $missed was not missed at its first return"
    click 32 13
    wait_windows 2
    key Return
    wait_game_end
    words_in() { grep -o "<ul class=\"wordlist $2\">.*" "$1/Ki-report.html" | sed 's#</ul>.*##'; }
    for folder in "$work/then" "$game_dir"; do
        start_game "$exe" "$folder" --report
        wait_windows 1 $start_margin
        enter_until_game_ends
    done
    [[ $(words_in "$work/then" hard) == *"<li>слово$missed</li>"* ]] ||
        fail "the report after two misses does not list «слово$missed» as hard: $(words_in "$work/then" hard)"
    [[ $(words_in "$game_dir" hard) != *"<li>слово$missed</li>"* ]] || fail "«слово$missed» is still hard"
    [[ $(words_in "$game_dir" confident) == *"<li>слово$missed</li>"* ]] ||
        fail "the report does not list «слово$missed» as read: $(words_in "$game_dir" confident)"
    ;;
report)
    # «Успехи»: PVext.exe --report writes both players' reports into its folder and hands the girl's
    # to the shell, without showing the game. The test prefix has no browser, so the shell refuses
    # and one box names the file to open by hand.
    mkdir -p "$game_dir"
    printf '\xef\xbb\xbfВремя,Игрок,Уровень,Показ (с),Слово 1,Слово 2,Слово 3,Слово 4,Слово 5,Найдено,Ошибок,Без ошибок,Счёт\r\n2024-03-01T10:00:00+03:00,Ki,1,8,кот,,,,,1,0,да,1\r\n2024-03-01T10:01:00+03:00,Ki,1,8,дом,,,,,1,2,нет,1\r\n' \
        >"$game_dir/Ki-history.csv"
    cp "$game_dir/Ki-history.csv" "$work/history-before"
    start_game "$exe" "$game_dir" --report
    wait_windows 1 $start_margin
    [ "$(pixel 1360,760)" != "$green" ] || fail "the game's window came up"
    key Return
    wait_game_end
    [ "$status" = 1 ] || fail "exit status $status, not 1 (the box)"
    grep -qF '<b>2</b>раунда сыграно' "$game_dir/Ki-report.html" || fail "the girl's report is not made of her history"
    grep -qF '<td>дом</td><td>1</td><td>1</td><td>100 %</td>' "$game_dir/Ki-report.html" ||
        fail "the girl's report does not show the word missed"
    grep -qF 'Пока здесь пусто' "$game_dir/Tu-report.html" || fail "the boy's report is not the empty page"
    cmp -s "$work/history-before" "$game_dir/Ki-history.csv" || fail "the history was changed"
    [ ! -e "$game_dir/Ki.txt" ] || fail "a progress file was written"
    ;;
options)
    # A program without a console answers its options in a box: a typo of --report is said and
    # starts nothing (status 2), --version is told (status 0); no file is touched.
    mkdir -p "$game_dir"
    printf '5\r\n4\r\n' >"$game_dir/Ki.txt"
    for option in --raport --version; do
        start_game "$exe" "$game_dir" $option
        wait_windows 1 $start_margin
        [ "$(pixel 1360,760)" != "$green" ] || fail "the game's window came up for $option"
        key Return
        wait_game_end
        want=0
        [ $option = --version ] || want=2
        [ "$status" = $want ] || fail "$option: exit status $status, not $want"
    done
    [ "$(ls -A "$game_dir" | grep -vx PVext.exe)" = Ki.txt ] || fail "files were made: $(ls -A "$game_dir")"
    [ "$(cat "$game_dir/Ki.txt")" = $'5\r\n4\r' ] || fail "Ki.txt was changed"
    ;;
missing-list)
    make_content "$game_dir"
    rm "$game_dir/Word116.str"
    start_game "$exe" "$game_dir"
    said=$(wait_event error-box 0 $start_margin)
    wait_windows 1 # the box, and no window of the game
    key Return
    wait_game_end
    [ "$status" != 0 ] || fail "exit status 0 without a word list"
    [ "$(events error-box)" = 1 ] || fail "more than one box"
    # The box says where the game looked: the program's folder.
    [[ $said == *"в папке «$(winepath -w "$game_dir")»"* ]] || fail "the box names no folder: $said"
    [[ $said != *распакуйте* ]] || fail "an ordinary folder taken for an archive: $said"
    ;;
elsewhere)
    # Started from another folder (a shortcut without a working folder, a command prompt in C:\),
    # the game and its report use the program's folder all the same.
    make_content "$game_dir"
    printf '\xef\xbb\xbfВремя,Игрок,Уровень,Показ (с),Слово 1,Слово 2,Слово 3,Слово 4,Слово 5,Найдено,Ошибок,Без ошибок,Счёт\r\n2024-03-01T10:00:00+03:00,Ki,1,8,кот,,,,,1,0,да,1\r\n' \
        >"$game_dir/Ki-history.csv"
    mkdir -p "$work/elsewhere"
    run_from="$work/elsewhere"
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    [ "$(events error-box)" = 0 ] || fail "a box at the start: $(grep error-box "$work/trace")"
    read -r a d <<<"$(pixels 683,600 $girl)"
    [ "$a" = $green ] && [ "$d" != $green ] || fail "no start screen ($a $d)"
    key alt+F4
    wait_windows 2
    key Return
    wait_game_end
    [ "$status" = 0 ] || fail "exit status $status"
    start_game "$exe" "$game_dir" --report
    wait_windows 1 $start_margin # no browser in the test prefix: the box names the report to open by hand
    key Return
    wait_game_end
    [ -f "$game_dir/Ki-report.html" ] && ! grep -qF 'Пока здесь пусто' "$game_dir/Ki-report.html" ||
        fail "the girl's report is not made of her history"
    [ -z "$(ls -A "$work/elsewhere")" ] || fail "files written into the working directory: $(ls -A "$work/elsewhere")"
    ;;
archive)
    # Explorer runs a program opened in a zip's window from a fresh folder under %TEMP%, with
    # nothing beside it: the box says to unpack the archive first.
    temp=$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')")
    inside="$temp/Temp1_Bystroe-chtenie-win64.zip"
    rm -rf "$inside"
    mkdir -p "$inside"
    start_game "$exe" "$inside"
    said=$(wait_event error-box 0 $start_margin)
    wait_windows 1
    enter_until_game_ends
    rm -rf "$inside"
    [[ $said == *"распакуйте"* ]] || fail "the box does not say to unpack the archive: $said"
    ;;
unsaved)
    # The save fails (the new file cannot be written beside the old): after its box, Enter at
    # «Выйти без сохранения?» keeps the player in the game; leaving without saving loses something.
    make_content "$game_dir"
    printf '17\r\n4\r\n' >"$game_dir/Ki.txt"
    mkdir -p "$game_dir/Ki.txt.new/inside"
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    click ${girl/,/ }
    wait_pixel 330,656 ffffff
    click ${exit_button/,/ }
    wait_windows 2
    key Return # «Да»: leave
    wait_event error-box 0 >/dev/null
    key Return # the save's box
    wait_windows 2 # «Прогресс не сохранён. Выйти без сохранения?»
    key Return
    wait_windows 1
    sleep 0.5
    kill -0 "$game_pid" 2>/dev/null || fail "Enter left the game without saving"
    [ "$(od -An -c "$game_dir/Ki.txt" | tr -s ' ')" = " 1 7 \r \n 4 \r \n" ] ||
        fail "Ki.txt holds $(od -An -c "$game_dir/Ki.txt")"
    ;;
second-start)
    # A second start while the game runs brings the game forward and ends without touching a file.
    make_content "$game_dir"
    printf '17\r\n4\r\n' >"$game_dir/Ki.txt"
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    click ${girl/,/ }
    wait_pixel 330,656 ffffff # the level bars
    xlogo -geometry 1366x768+0+0 >/dev/null 2>&1 & # another program's window over the game
    pids+=($!)
    wait_pixel 20,600 "!$green"
    before=$(cd "$game_dir" && find . -type f -print0 | sort -z | xargs -0 md5sum)
    second_start=$(date +%s%N)
    (cd "$game_dir" && exec wine "$game_dir/PVext.exe" >"$work/second" 2>&1) &
    second=$!
    pids+=($second)
    deadline=$(deadline_after $start_margin)
    while kill -0 $second 2>/dev/null && before "$deadline"; do sleep 0.1; done
    ! kill -0 $second 2>/dev/null || fail "the second start did not end"
    second_status=0
    wait $second || second_status=$?
    [ "$second_status" = 0 ] || fail "the second start's exit status $second_status"
    echo "the second start ended after $((($(date +%s%N) - second_start) / 1000000)) ms"
    wait_pixel 20,600 $green 5 # the game in front again
    kill -0 "$game_pid" 2>/dev/null || fail "the running game ended"
    [ "$(cd "$game_dir" && find . -type f -print0 | sort -z | xargs -0 md5sum)" = "$before" ] ||
        fail "the second start changed the game folder"
    click ${exit_button/,/ }
    wait_windows 2
    key Return
    wait_game_end
    [ "$(od -An -c "$game_dir/Ki.txt" | tr -s ' ')" = " 1 7 \r \n 4 \r \n" ] ||
        fail "Ki.txt holds $(od -An -c "$game_dir/Ki.txt")"
    # A game killed outright does not keep the folder from the next start.
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    kill -9 "$game_pid"
    wait_game_end
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    ;;
words-fit)
    # The grown-ups' window on this 1366 × 768 screen at 150 % (the prefix's LogPixels, as Windows
    # keeps its scale) and at 100 %: the window within the screen, the words page's controls within
    # the window (the window notes its client area and how far they reach).
    cp -r "$root/content" "$game_dir"
    scale() { # $1: dpi, or nothing for the prefix's own
        if [ -n "${1:-}" ]; then
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
        else
            wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
        fi
    }
    trap 'fit_status=$?; scale; (exit $fit_status); cleanup' EXIT # the next test in the lane at 100 %
    widths=()
    for dpi in 144 96; do
        scale $dpi
        start_game "$exe" "$game_dir" --words
        wait_event words-shown 0 $start_margin >/dev/null
        read -r client_w client_h reach_w reach_h <<<"$(wait_event laid-out 0)"
        [ "$reach_w" -le "$client_w" ] && [ "$reach_h" -le "$client_h" ] ||
            fail "at $dpi dpi the controls reach $reach_w × $reach_h in a client area of $client_w × $client_h"
        window=$(xdotool search --onlyvisible --name 'слова и картинки' | head -1)
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1366 ] && [ $((Y + HEIGHT)) -le 768 ] ||
            fail "at $dpi dpi the window is $WIDTH × $HEIGHT at $X,$Y, past the 1366 × 768 screen"
        widths+=("$WIDTH")
        deadline=$(deadline_after)
        while kill -0 "$game_pid" 2>/dev/null && before "$deadline"; do
            key alt+F4 # nothing changed: it closes at once
            sleep 0.5
        done
        wait_game_end
    done
    [ "${widths[0]}" -gt "${widths[1]}" ] || fail "the window was no wider at 144 dpi: ${widths[*]}"
    ;;
words)
    # The grown-ups' window (--words) on a copy of the bundled folder: word 12 («мёд») gets a picture
    # from a PNG with transparency (saved and read back), then one from a photo stored sideways with
    # an EXIF orientation; it becomes «сом»; words 40 and 1 swap places; two words come from a text
    # file and one gets the old picture back from прежние/; closing asks to save. Then
    # the game's first round (its words drawn from a known seed) shows «сом» with its new picture.
    cp -r "$root/content" "$game_dir"
    cp "$game_dir/subjects/мёд.bmp" "$work/honey.bmp"
    # The PNG: an opaque red top half, a transparent bottom half.
    convert -size 100x100 xc:none -fill 'rgb(200,0,0)' -draw 'rectangle 0,0 99,49' "$work/half.png"
    # The photo as a phone stores it: 300 × 100, blue | orange | green, with Orientation 6 (turn it
    # right to view): upright it is 100 × 300, blue on top, orange in the middle, green below.
    convert -size 100x100 xc:blue xc:'rgb(255,128,0)' xc:'rgb(0,160,0)' +append -quality 95 "$work/side.jpg"
    exiftool -q -overwrite_original -Orientation=6 -n "$work/side.jpg"
    [ "$(exiftool -s3 -n -Orientation "$work/side.jpg")" = 6 ] || fail "exiftool set no orientation"

    start_game "$exe" "$game_dir" --words
    shown=$(wait_event words-shown 0 $start_margin)
    echo "words window shown: $shown since the process started"
    [ "$(pixel 683,60)" != 000000 ] || fail "no window"
    # Typing a number in the list selects that word. Keys sent while Wine is still handing the new
    # window the keyboard are lost: the test types again until the list answers.
    select_word() { # $1: the number
        local n before
        for _ in 1 2 3 4 5; do
            before=$(events selected)
            xdotool type --delay 150 "$1"
            sleep 1.2 # the list's search by typing starts afresh after a second
            [ "$(events selected)" -gt "$before" ] && break
        done
        [ "$(wait_event selected "$before" 1)" = "$1" ] || fail "typing $1 did not select word $1"
    }
    select_word 12
    choose_picture() { # $1: the picture file
        local taken
        taken=$(events picture-taken)
        key ctrl+o
        wait_windows 2 # the open-file dialog
        xdotool type --delay 20 "$(winepath -w "$1")"
        key Return
        wait_event preview-shown "$taken" >/dev/null # before it is taken
        key Return                                    # «Взять»
        [ "$(wait_event picture-taken "$taken")" = 12 ] || fail "the picture went to another word"
    }
    # A 5-5-5 picture read back: its colour at x,y within a distance of rrggbb.
    near_in() { # file x,y rrggbb tolerance what
        local got
        got=$(convert "$1" -format "%[hex:p{$2}]" info: | tr 'A-F' 'a-f')
        python3 -c "import sys; a, b = bytes.fromhex('${got:0:6}'), bytes.fromhex('$3'); sys.exit(max(abs(x - y) for x, y in zip(a, b)) > $4)" ||
            fail "$5: at $2 the picture is $got, not near $3"
    }
    background=fffbf0
    # A file that is not a picture: one box names it, and nothing changes.
    printf 'not a picture' >"$work/note.png"
    key ctrl+o
    wait_windows 2
    xdotool type --delay 20 "$(winepath -w "$work/note.png")"
    key Return
    said=$(wait_event error-box 0)
    [[ $said == *note.png* ]] || fail "the box does not name the file: $said"
    wait_windows 2
    key Return
    wait_windows 1
    [ "$(events preview-shown)" = 0 ] || fail "a file that is not a picture was shown as one"
    choose_picture "$work/half.png"
    key ctrl+s
    wait_event saved 0 >/dev/null
    wait_windows 2 # «Сохранено…»
    key Return
    wait_windows 1
    near_in "$game_dir/subjects/мёд.bmp" 100,40 c80000 16 "the PNG's opaque half"
    near_in "$game_dir/subjects/мёд.bmp" 100,160 $background 16 "the PNG's transparent half on the light background"
    cmp -s "$work/honey.bmp" "$game_dir/subjects/прежние/мёд.bmp" || fail "the old picture is not kept in subjects/прежние/"

    choose_picture "$work/side.jpg"
    # xdotool at times loses a Cyrillic letter (it remaps a spare key for each): the word is typed
    # again until it arrives whole.
    for _ in 1 2 3; do
        changed=$(events text-changed)
        key F2
        wait_windows 2
        xdotool type --delay 150 сом
        key Return
        [ "$(wait_event text-changed "$changed")" = "12 сом" ] && break
        sleep 0.5
    done
    [ "$(wait_event text-changed 0 1)" = "12 сом" ] || fail "word 12 did not become «сом»"
    select_word 40
    key ctrl+m
    wait_windows 2
    xdotool type 1
    key Return
    [ "$(wait_event moved 0)" = "40 1" ] || fail "words 40 and 1 were not swapped"
    wait_windows 2 # «Слово «банан» теперь под номером 1…»
    key Return
    wait_windows 1
    # Words from a text file (UTF-8, one a line) from number 117 on, typed over the number offered
    # (116, after the list's last word); the first of them (chosen after putting them in) gets
    # «мёд»'s old picture back from прежние/.
    printf 'дыня\nаист\n' >"$work/words.txt"
    key ctrl+t
    wait_windows 2
    xdotool type --delay 20 "$(winepath -w "$work/words.txt")"
    key Return
    deadline=$(deadline_after)
    while before "$deadline"; do
        xdotool search --onlyvisible --name 'слова из файла$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdotool search --onlyvisible --name 'слова из файла$' >/dev/null 2>&1 || fail "no question of the first number"
    xdotool type 117 # over the number offered, which the box has selected
    key Return
    [ "$(wait_event words-put 0)" = 117 ] || fail "the words were not put in from 117"
    wait_windows 2 # «Вставлено 2 слова…»
    key Return
    wait_windows 1
    sleep 0.5
    key ctrl+b
    wait_windows 2
    key Return # the one picture in прежние/
    [ "$(wait_event put-back 0)" = 117 ] || fail "the old picture was not put back to word 117"
    # Closing with changes asks: «Да» saves.
    for _ in 1 2 3 4 5; do
        key alt+F4
        sleep 1
        [ "$(events ask-save)" -gt 0 ] && break
    done
    wait_event ask-save 0 1 >/dev/null
    wait_windows 2
    key Return
    wait_event saved 1 10 >/dev/null
    wait_windows 2 # «Сохранено…»
    key Return
    wait_game_end
    [ "$status" = 0 ] || fail "the words window ended with status $status"

    # The list: «сом» at 12, «банан» and «кот» swapped, all else byte for byte as it was.
    iconv -f CP1251 -t UTF-8 "$root/content/Word116.str" |
        sed '1s/^кот\r$/банан\r/; 12s/^мёд\r$/сом\r/; 40s/^банан\r$/кот\r/' | iconv -f UTF-8 -t CP1251 >"$work/expected"
    printf 'дыня\r\nаист\r\n' | iconv -f UTF-8 -t CP1251 >>"$work/expected"
    cmp "$work/expected" "$game_dir/Word116.str" || fail "Word116.str is not as expected"
    [ ! -e "$game_dir/subjects/мёд.bmp" ] || fail "мёд.bmp is still in subjects/"
    picture="$game_dir/subjects/сом.bmp"
    [ "$(identify -format '%w %h' "$picture")" = "200 200" ] || fail "сом.bmp is not 200 × 200"
    near_in "$picture" 100,30 0000ff 48 "the photo's top (upright)"
    near_in "$picture" 100,100 ff8000 48 "the photo's middle"
    near_in "$picture" 100,170 00a000 48 "the photo's bottom (upright)"
    near_in "$picture" 20,100 $background 16 "the left of the upright photo, on the light background"
    near_in "$picture" 180,100 $background 16 "the right of the upright photo, on the light background"
    [ "$(ls "$game_dir/subjects/прежние" | wc -l)" = 2 ] ||
        fail "subjects/прежние/ holds $(ls "$game_dir/subjects/прежние"), not the old picture and the PNG's"
    cmp -s "$work/honey.bmp" "$game_dir/subjects/прежние/мёд.bmp" || fail "the old picture was not kept as it was"
    cmp -s "$work/honey.bmp" "$game_dir/subjects/дыня.bmp" || fail "the picture put back is not the old one"

    # The game: seed 24 draws word 12 in the first round at level 1.
    VEXT_SEED=24 start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    click ${girl/,/ }
    wait_pixel 330,656 ffffff
    click 330 656
    click ${start_button/,/ }
    [ "$(wait_event words-painted 0)" = сом ] || fail "the first round's word is not «сом»"
    wait_board 0
    read -r -a colours <<<"$(pixels "${slot_centres[@]}")"
    found=""
    for k in "${!colours[@]}"; do
        python3 -c "import sys; a = bytes.fromhex('${colours[$k]}'); sys.exit(max(abs(x - y) for x, y in zip(a, (255, 128, 0))) > 48)" && found=$k
    done
    [ -n "$found" ] || fail "the new picture is not on the board: ${colours[*]}"
    click ${slot_centres[$found]/,/ }
    wait_pixel 760,150 "!$green" # «Далее»: the round is won
    ;;
auto-pace)
    # «Авто»: three faultless rounds at 3 s make the next one 2 s, a round with a wrong pick makes
    # it 3 s again. Read from the program's record of its paints (how long the words were up), from
    # the button (its caption, and its pixels), from Ki.txt and the pace file across a restart.
    make_content "$game_dir"
    printf '0\r\n3\r\n' >"$game_dir/Ki.txt"
    auto_button=170,43
    auto_round() { # $1: right or wrong; sets up_ms to how long the word was on the screen
        local word n target found="" words=$(events words-painted) boards=$(events board-painted)
        click ${start_button/,/ }
        word=$(wait_event words-painted "$words")
        wait_board "$boards"
        n=${word#слово}
        target=$(colour_of_word "$n")
        read -r -a colours <<<"$(pixels "${slot_centres[@]}")"
        for k in "${!colours[@]}"; do [ "${colours[$k]}" = "$target" ] && found=$k; done
        [ -n "$found" ] || fail "the picture of «$word» is not on the board"
        if [ "$1" = wrong ]; then
            local wrong=$(((found + 1) % 12))
            click ${slot_centres[$wrong]/,/ }
            wait_pixel "${slot_centres[$wrong]}" $cover
        fi
        click ${slot_centres[$found]/,/ }
        wait_pixel 760,150 "!$green" # «Далее»
        click ${next_button/,/ }
        wait_pixel $auto_button "!$green" # the exposure buttons are back
        up_ms=$(awk '$2 == "words-painted" { w = $1 } $2 == "board-painted" && w { d = $1 - w; w = 0 }
            END { printf "%d", d }' "$work/trace")
    }
    up_about() { [ "$up_ms" -gt $(($1 - 500)) ] && [ "$up_ms" -lt $(($1 + 500)) ] || fail "the word was up $up_ms ms, not about $1"; }
    caption() { grep ' caption ' "$work/trace" | tail -1 | cut -d' ' -f3-; }
    wait_caption() {
        local deadline
        deadline=$(deadline_after)
        while before "$deadline"; do [ "$(caption)" = "$1" ] && return 0; sleep 0.1; done
        fail "«Авто» says «$(caption)», not «$1»"
    }
    # The button as drawn: its pixels, to tell one caption from another on the screen itself.
    button_look() {
        sleep 0.3
        xwd -root -silent -display "$DISPLAY" | convert xwd:- -crop 85x25+128+31 +repage -format '%#' info:
    }
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    click ${girl/,/ }
    wait_pixel 330,656 ffffff
    click 330 656
    auto_round right
    up_about 3000
    released=$(button_look)
    click ${auto_button/,/ }
    wait_caption "Авто 3"
    at3=$(button_look)
    [ "$at3" != "$released" ] || fail "«Авто» looks the same pressed"
    for _ in 1 2 3; do
        auto_round right
        up_about 3000
    done
    wait_caption "Авто 2" # after three faultless rounds
    [ "$(button_look)" != "$at3" ] || fail "the button still shows 3 s"
    click ${exit_button/,/ }
    wait_windows 2
    key Return
    wait_game_end
    [ "$(od -An -c "$game_dir/Ki.txt" | tr -s ' ')" = " 4 \r \n 2 \r \n" ] || fail "Ki.txt holds $(od -An -c "$game_dir/Ki.txt")"
    [ "$(cat "$game_dir/Ki-pace.txt")" = $'авто\r' ] || fail "the pace file holds $(od -An -c "$game_dir/Ki-pace.txt")"
    # The next start goes on at 2 s; a wrong pick brings back 3 s.
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    click ${girl/,/ }
    wait_pixel 330,656 ffffff
    click 330 656
    wait_caption "Авто 2" # from the pace file and Ki.txt
    auto_round wrong
    up_about 2000
    wait_caption "Авто 3" # after a miss
    [ "$(button_look)" = "$at3" ] || fail "the button does not show 3 s again"
    click ${exit_button/,/ }
    wait_windows 2
    key Return
    wait_game_end
    [ "$(od -An -c "$game_dir/Ki.txt" | tr -s ' ')" = " 4 \r \n 3 \r \n" ] || fail "Ki.txt holds $(od -An -c "$game_dir/Ki.txt")"
    [ "$(grep -c ',авто' "$game_dir/Ki-history.csv")" = 4 ] || fail "the history does not mark four rounds as «Авто»"
    ;;
class)
    # A class at one computer: the grown-ups' window's «Дети» page gets one child typed in and two
    # from a teacher's text file in Windows-1251; the game shows the three instead of the girl and
    # the boy, each plays a round in turn with «Сменить игрока» between them, and each child's
    # progress file (byte for byte) and history line are read back. The child in play stays on the
    # screen, picture and name, from the choice through the level choice and the round, and goes
    # with «Сменить игрока». Then the girl, who had played here, kept beside the class.
    make_content "$game_dir"
    mkdir -p "$game_dir/children" # each child's picture a flat colour that tells its number
    for n in $(seq 48); do convert -size 200x200 "xc:rgb(240,$((4 * n)),40)" "BMP3:$game_dir/children/$n.bmp"; done
    child_colour() { printf 'f0%02x28' $((4 * $1)); }
    in_play_picture=46,535 # the middle of the child in play's picture (form::kChildInPlayPlace)
    # The share of white in the room for the child in play's name, beside the picture.
    name_white() {
        xwd -root -silent -display "$DISPLAY" | convert xwd:- -crop 156x76+92+497 +repage -fill black \
            +opaque '#ffffff' -colorspace gray -format '%[fx:mean]' info:
    }
    printf 'Вера\r\nБорис\r\n' | iconv -f UTF-8 -t CP1251 >"$work/names.txt"
    start_game "$exe" "$game_dir" --words
    wait_event words-shown 0 $start_margin >/dev/null
    for _ in 1 2 3 4 5; do # keys sent while Wine hands the new window the keyboard are lost
        key ctrl+Next
        sleep 1
        [ "$(events page)" -gt 0 ] && break
    done
    [ "$(wait_event page 0 1)" = children ] || fail "the «Дети» page did not come"
    key ctrl+n
    wait_windows 2
    xdotool type --delay 100 Tim # Latin: xdotool may lose a Cyrillic letter, and a name is kept at once
    key Return
    [ "$(wait_event child-added 0)" = Tim ] || fail "Tim was not added"
    wait_windows 1
    key ctrl+l
    wait_windows 2
    xdotool type --delay 20 "$(winepath -w "$work/names.txt")"
    key Return
    wait_event names-put 0 >/dev/null
    sleep 1
    if [ "$(windows)" -gt 1 ]; then key Return; fi # what was put in, said in a box
    wait_windows 1
    for name in Tim Борис Вера; do
        grep -q "	$name"$'\r'"\$" "$game_dir/класс/список.tsv" || fail "$name is not in the class list: $(cat "$game_dir/класс/список.tsv")"
    done
    key alt+F4
    wait_game_end

    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    wait_event class-cell 2 10 >/dev/null # the three children on the start screen
    [ "$(pixels $girl $boy)" = "$green $green" ] || fail "the girl and the boy are shown with a class"
    turns=64,39 # «Сменить игрока»
    expected_score=(1 0 1)
    shown_words=()
    for k in 1 2 3; do
        read -r _ _ _ x y name <<<"$(grep " class-cell $k " "$work/trace" | tail -1)"
        cells=$(events class-cell) in_play=$(events child-in-play)
        own=$(child_colour "$(grep -P "\t$name\r\$" "$game_dir/класс/список.tsv" | cut -f1)")
        click "$x" "$y"
        wait_pixel 330,656 ffffff # the level bars
        [ "$(pixel $turns)" != $green ] || fail "no «Сменить игрока» for $name"
        [ "$(wait_event child-in-play "$in_play")" = "$name" ] || fail "$name is not the child in play"
        wait_pixel $in_play_picture "$own"
        awk -v w="$(name_white)" 'BEGIN { exit !(w > 0.01) }' || fail "no name beside $name's picture"
        click 330 656
        words=$(events words-painted) boards=$(events board-painted)
        click ${start_button/,/ }
        word=$(wait_event words-painted "$words")
        [ "$(pixel $in_play_picture)" = "$own" ] || fail "$name's picture is not shown with the words"
        shown_words+=("$word")
        target=$(colour_of_word "${word#слово}")
        wait_board "$boards" # a new child's words stay six seconds
        [ "$(pixel $in_play_picture)" = "$own" ] || fail "$name's picture is not shown with the board"
        read -r -a colours <<<"$(pixels "${slot_centres[@]}")"
        found=""
        for i in "${!colours[@]}"; do [ "${colours[$i]}" = "$target" ] && found=$i; done
        [ -n "$found" ] || fail "the picture of «$word» is not on the board: ${colours[*]}"
        if [ ${expected_score[$((k - 1))]} = 0 ]; then # a wrong picture first: no point
            wrong=$(((found + 1) % 12))
            click ${slot_centres[$wrong]/,/ }
            wait_pixel "${slot_centres[$wrong]}" $cover
        fi
        click ${slot_centres[$found]/,/ }
        wait_pixel 760,150 "!$green" # «Далее»: the round is settled
        if [ $k -lt 3 ]; then
            click ${turns/,/ }
            wait_event class-cell $((cells + 2)) 10 >/dev/null # the class again
            wait_pixel $in_play_picture "!$own" # and nobody in play
            printf '%d\r\n6\r\n' ${expected_score[$((k - 1))]} | cmp - "$game_dir/класс/$name.txt" ||
                fail "$name's progress is not saved at «Сменить игрока»"
        fi
    done
    click ${exit_button/,/ }
    wait_windows 2
    key Return
    wait_game_end
    [ "$status" = 0 ] || fail "the game ended with status $status"
    k=0
    for name in $(grep " class-cell " "$work/trace" | head -3 | awk '{ print $NF }'); do
        printf '%d\r\n6\r\n' ${expected_score[$k]} | cmp - "$game_dir/класс/$name.txt" || fail "$name's progress file"
        history="$game_dir/класс/$name-history.csv"
        [ "$(wc -l <"$history")" = 2 ] || fail "$name's history is not its header and one round: $(cat "$history")"
        # Время, Игрок, Уровень, Показ, Слово 1..5, Найдено, Ошибок, Без ошибок, Счёт.
        line=$(tail -1 "$history" | tr -d '\r' | cut -d, -f2-5,10,11,13)
        want="$name,1,6,${shown_words[$k]},1,$((1 - expected_score[k])),${expected_score[$k]}"
        [ "$line" = "$want" ] || fail "$name's history line reads $line, not $want"
        k=$((k + 1))
    done
    [ ! -e "$game_dir/Ki.txt" ] && [ ! -e "$game_dir/Tu.txt" ] || fail "the home's files were written in class mode"

    # The girl, who had played here before the class, kept beside it: a cell after the children with
    # her medallion, and her choice plays into Ki.txt, not into класс/.
    printf '18\r\n5\r\n' >"$game_dir/Ki.txt"
    start_game "$exe" "$game_dir"
    wait_event first-paint 0 $start_margin >/dev/null
    wait_event class-cell 3 10 >/dev/null # three children and the girl
    read -r _ _ _ x y name <<<"$(grep " class-cell 4 " "$work/trace" | tail -1)"
    [ "$name" = Девочка ] || fail "the fourth cell is «$name», not the girl"
    [ "$(pixel "$x,$y")" != $green ] || fail "the girl's cell has no picture"
    in_play=$(events child-in-play)
    click "$x" "$y"
    wait_pixel 330,656 ffffff # the level bars
    [ "$(wait_event child-in-play "$in_play")" = Девочка ] || fail "the girl is not the one in play"
    click ${exit_button/,/ }
    wait_windows 2
    key Return
    wait_game_end
    printf '18\r\n5\r\n' | cmp - "$game_dir/Ki.txt" || fail "Ki.txt after the girl's turn"
    [ ! -e "$game_dir/класс/Девочка.txt" ] || fail "the girl's turn was saved into the class"
    ;;
bench)
    make_content "$game_dir"
    echo "| exposure | median error | worst error | hide → board painted, median | worst |"
    echo "|---|---|---|---|---|"
    for secs in ${SECONDS_LIST:-2 4 6}; do
        printf '0\r\n%d\r\n' "$secs" >"$game_dir/Ki.txt"
        start_game "$exe" "$game_dir"
        wait_event first-paint 0 $start_margin >/dev/null
        click ${girl/,/ }
        wait_pixel 330,656 ffffff
        click 330 656
        for _ in $(seq "${ROUNDS:-5}"); do
            words=$(events words-painted) boards=$(events board-painted)
            click ${start_button/,/ }
            word=$(wait_event words-painted "$words")
            wait_board "$boards"
            target=$(colour_of_word "${word#слово}")
            read -r -a colours <<<"$(pixels "${slot_centres[@]}")"
            for k in "${!colours[@]}"; do [ "${colours[$k]}" = "$target" ] && click ${slot_centres[$k]/,/ }; done
            wait_pixel 760,150 "!$green"
            click ${next_button/,/ }
        done
        # Per round: words painted → board painted, less the exposure; exposure timer → board painted.
        awk -v e=$((secs * 1000)) '$2 == "words-painted" { w = $1 } $2 == "exposure-timer" { t = $1 }
            $2 == "board-painted" && w { print $1 - w - e, t ? $1 - t : 0; w = 0; t = 0 }' "$work/trace" >"$work/rounds"
        median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] }'; }
        worst() { awk '{ a = $1 < 0 ? -$1 : $1; if (a >= m) { m = a; v = $1 } } END { printf "%.1f", v }'; }
        printf '| %d s | %+.1f ms | %+.1f ms | %.1f ms | %.1f ms |\n' "$secs" \
            "$(cut -d' ' -f1 "$work/rounds" | median)" "$(cut -d' ' -f1 "$work/rounds" | worst)" \
            "$(cut -d' ' -f2 "$work/rounds" | median)" "$(cut -d' ' -f2 "$work/rounds" | worst)"
        : >"$work/trace"
        key alt+F4
        wait_windows 2
        key Return
        wait_game_end
    done
    ;;
*)
    fail "no case $test_name"
    ;;
esac
echo "ok: $test_name"
