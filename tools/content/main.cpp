// make_content: makes the game's content pack, or puts a parent's or teacher's own word with its
// picture into a game folder.
//
//   make_content generate FOLDER
//   make_content add [--folder FOLDER] [--number N] PICTURE WORD
#include "headless_setup.h"
#include "pack.h"
#include "teacher.h"
#include "wordlist.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

// Exit codes: 0 when the pack or the word was written, 1 when writePack or addWord failed and left
// its reason in error, 2 when the command line itself is wrong.
int main(int argc, char** argv) {
    // Declared before app for both ends of its life: its environment variables must be set when Qt
    // starts, and its temporary folder is removed only after app is destroyed.
    const vext::HeadlessSetup headless; // drawing needs no screen
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Готовит слова и картинки игры «Быстрое чтение».\n\n"
        "  generate ПАПКА           записать набор игры (список слов, картинки, обложку, звуки)\n"
        "  add КАРТИНКА СЛОВО       добавить своё слово с картинкой (PNG, JPEG, BMP или GIF) в\n"
        "                           папку игры: картинка станет subjects/СЛОВО.bmp, слово\n"
        "                           встанет в Word116.str"));
    parser.addHelpOption();
    const QCommandLineOption folderOption({QStringLiteral("f"), QStringLiteral("folder")},
                                          QStringLiteral("Папка игры для add (без него — текущая папка)."),
                                          QStringLiteral("ПАПКА"), QStringLiteral("."));
    // Each arg() fills the lowest place number still left, in every spot where it stands, so the
    // values must follow in the order of their numbers; %2 is filled twice by one call.
    const QCommandLineOption numberOption(
        {QStringLiteral("n"), QStringLiteral("number")},
        QStringLiteral("Для add: поставить слово на место слова номер N (1–%1; игра показывает слова 1–%2: "
                       "1–%3 на всех уровнях, %4–%5 со второго уровня, %6–%2 с третьего). Без него слово "
                       "встаёт после последнего.")
            .arg(vext::kWordLines)
            .arg(vext::kLastShownWord)
            .arg(vext::kLastLevelOneWord)
            .arg(vext::kLastLevelOneWord + 1)
            .arg(vext::kLastLevelTwoWord)
            .arg(vext::kLastLevelTwoWord + 1),
        QStringLiteral("N"));
    parser.addOption(folderOption);
    parser.addOption(numberOption);
    parser.addPositionalArgument(QStringLiteral("команда"), QStringLiteral("generate или add"));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // value(0) gives an empty string when there are no arguments, which then falls through to the
    // usage text.
    const QString command = args.value(0);
    QString error;
    if (command == QLatin1String("generate") && args.size() == 2) {
        if (vext::content::writePack(args[1], out, &error)) return 0;
    } else if (command == QLatin1String("add") && args.size() == 3) {
        // 0 stands for "no number given", and addWord then chooses the line itself. That is why a
        // typed 0 is refused below instead of being passed on. Only the lower bound is checked
        // here: a number above kWordLines goes through and is refused by addWord, with exit code 1
        // instead of 2.
        int number = 0;
        if (parser.isSet(numberOption)) {
            bool ok = false;
            number = parser.value(numberOption).toInt(&ok);
            if (!ok || number < 1) {
                err << "make_content: Номер слова должен быть целым числом от 1 до " << vext::kWordLines
                    << ".\n";
                return 2;
            }
        }
        if (vext::content::addWord(parser.value(folderOption), args[1], args[2], number, out, &error))
            return 0;
    } else {
        err << "как вызывать: make_content generate ПАПКА\n"
               "              make_content add [--folder ПАПКА] [--number N] КАРТИНКА СЛОВО\n"
               "(подробнее: make_content --help)\n";
        return 2;
    }
    // Reached only when the chosen command ran and returned false.
    err << "make_content: " << error << '\n';
    return 1;
}
