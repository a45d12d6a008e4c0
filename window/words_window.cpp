#include "words_window.h"

#include "children_page.h"
#include "sounds.h"
#include "speech.h"
#include "tfvext.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vext {
namespace {

constexpr int kThumbnail = 48; // pixels; a 200 × 200 game picture still tells what it shows
constexpr int kWordRole = Qt::UserRole;
// More rows than the window shows at the top of the list (it is at most 760 pixels tall at the start).
constexpr int kFirstFrameWords = 16;
const QString kTitle = QStringLiteral("Быстрое чтение — слова и картинки");

QString qstr(const std::string& s) {
    return QString::fromStdString(s);
}

QString quoted(const QString& word) {
    return QStringLiteral("«") + word + QStringLiteral("»");
}

// The pixels as an image that shares them: valid while pixels lives.
QImage imageOf(const Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return {};
    return QImage(pixels.rgba.data(), pixels.width, pixels.height, pixels.width * 4, QImage::Format_RGBA8888);
}

// The thumbnail of a word's picture, made from its pixels (an image of its own); null for none.
QImage thumbnailImage(const Pixels& pixels) {
    const QImage image = imageOf(pixels);
    return image.isNull()
               ? QImage()
               : image.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A word without a picture gets an empty frame, so that every word starts at the same place.
QIcon thumbnailIcon(const QImage& thumbnail) {
    if (!thumbnail.isNull()) return QIcon(QPixmap::fromImage(thumbnail));
    static const QIcon empty = [] {
        QPixmap frame(kThumbnail, kThumbnail);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setPen(QPen(QColor(170, 170, 170), 1, Qt::DashLine));
        painter.drawRect(QRect(0, 0, kThumbnail - 1, kThumbnail - 1));
        return QIcon(frame);
    }();
    return empty;
}

// One box at a time, its text plain (a word or a file name is never taken for markup), buttons in
// Russian; returns the index of the button pressed (Escape presses the last one).
int askBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text,
           const std::vector<std::pair<QString, QMessageBox::ButtonRole>>& answers) {
    QMessageBox box(icon, kTitle, qstr(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> buttons;
    for (const auto& [label, role] : answers) buttons.push_back(box.addButton(label, role));
    if (buttons.empty()) buttons.push_back(box.addButton(QStringLiteral("Понятно"), QMessageBox::AcceptRole));
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(buttons.back());
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return static_cast<int>(buttons.size()) - 1;
}

// A number from 1 to 135, asked with a spin box; 0 when the grown-up cancels.
int askNumber(QWidget* parent, const QString& title, const QString& label, int value) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label); // the window's own words only: no word or file name in it
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, kWordLines);
    dialog.setIntValue(value);
    dialog.setOkButtonText(QStringLiteral("Готово"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    return dialog.exec() == QDialog::Accepted ? dialog.intValue() : 0;
}

// The kept pictures of subjects/прежние/ with their thumbnails, to choose one to put back.
class FormerPicturesDialog : public QDialog {
  public:
    FormerPicturesDialog(Files& files, const std::vector<std::string>& names, int number, QWidget* parent)
        : QDialog(parent) {
        setWindowTitle(QStringLiteral("Прежние картинки"));
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("Картинки из папки %1. Какую вернуть слову номер %2?")
                                     .arg(qstr(files.path(std::string(kFormerPicturesFolder))))
                                     .arg(number),
                                 this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
        list_ = new QListWidget(this);
        list_->setViewMode(QListView::IconMode);
        list_->setIconSize(QSize(96, 96));
        list_->setResizeMode(QListView::Adjust);
        list_->setGridSize(QSize(150, 140));
        list_->setWordWrap(true);
        list_->setMovement(QListView::Static);
        for (const std::string& name : names) {
            const FileRead read =
                files.read(std::string(kFormerPicturesFolder) + "/" + name, kPictureFileLimit);
            const Pixels pixels = read.error || read.truncated ? Pixels{} : decodePicture(read.bytes);
            auto* item = new QListWidgetItem(thumbnailIcon(thumbnailImage(pixels)), qstr(name), list_);
            item->setData(Qt::UserRole, qstr(name));
        }
        list_->setCurrentRow(0);
        layout->addWidget(list_);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(QStringLiteral("Вернуть"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        layout->addWidget(buttons);
        resize(640, 420);
    }
    std::string chosen() const {
        const QListWidgetItem* item = list_->currentItem();
        return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
    }

  private:
    QListWidget* list_ = nullptr;
};

} // namespace

int measureInGameFont(std::string_view utf8, const form::Font& look) {
    QFont font(gameFontFamily());
    font.setPixelSize(look.px);
    font.setBold(look.bold);
    return QFontMetrics(font).horizontalAdvance(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

PicturePreview::PicturePreview(const Pixels& picture, const QString& word, const QString& file,
                               QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Новая картинка слова ") + quoted(word));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Так картинка будет выглядеть в игре. Взять её для слова %1?\n"
                                           "Она сделана из файла %2.")
                                .arg(quoted(word), file),
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* shown = new QLabel(this);
    shown->setObjectName(QStringLiteral("preview"));
    shown->setPixmap(QPixmap::fromImage(imageOf(picture))); // copied into the pixmap
    shown->setAlignment(Qt::AlignCenter);
    shown->setFrameShape(QFrame::Box);
    shown->setMinimumSize(picture.width + 8, picture.height + 8);
    layout->addWidget(shown, 0, Qt::AlignHCenter);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* take = buttons->addButton(QStringLiteral("Взять"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    take->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

WordsWindow::WordsWindow(Files& files, QWidget* parent)
    : QWidget(parent), files_(files), book_(files, measureInGameFont) {
    setWindowTitle(kTitle + QStringLiteral("[*]"));

    list_ = new QTreeWidget(this);
    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Слово"), QStringLiteral("Что не так")});
    list_->setIconSize(QSize(kThumbnail, kThumbnail));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAlternatingRowColors(true);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->setExpandsOnDoubleClick(false);
    list_->setItemsExpandable(false);
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    list_->setColumnWidth(0, QFontMetrics(list_->font()).horizontalAdvance(QStringLiteral("0000")) + 16);
    list_->setColumnWidth(1, 320);
    for (const WordGroup& group : WordBook::groups()) {
        auto* title = new QTreeWidgetItem(
            list_, {QString::fromUtf8(group.title.data(), static_cast<qsizetype>(group.title.size()))});
        title->setFlags(Qt::ItemIsEnabled);
        QFont bold = list_->font();
        bold.setBold(true);
        title->setFont(0, bold);
        title->setFirstColumnSpanned(true);
        QFont word = list_->font();
        word.setPointSizeF(word.pointSizeF() * 1.25); // the words are what the grown-up reads
        for (int n = group.first; n <= group.last; ++n) {
            auto* item = new QTreeWidgetItem(title, {QString::number(n)});
            item->setFont(1, word);
            item->setData(0, kWordRole, n);
            item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
            items_[n] = item;
        }
        title->setExpanded(true);
    }
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item->data(0, kWordRole).toInt() > 0) changeText();
    });

    struct ActionLook {
        Action action;
        QString label;
        QString hint;
        QKeySequence keys; // for the hands on the keyboard, and for the end-to-end test's xdotool
        void (WordsWindow::*run)();
    };
    const ActionLook actions[] = {
        {Action::ChangeText, QStringLiteral("Изменить слово…"),
         QStringLiteral("Написать другое слово (двойной щелчок по слову — то же)"), QKeySequence(Qt::Key_F2),
         &WordsWindow::changeText},
        {Action::ChoosePicture, QStringLiteral("Картинка из файла…"),
         QStringLiteral("Сделать картинку слова из фотографии или рисунка (PNG, JPEG, BMP, GIF)"),
         QKeySequence(Qt::CTRL | Qt::Key_O), &WordsWindow::choosePicture},
        {Action::PutBack, QStringLiteral("Прежняя картинка…"),
         QStringLiteral("Вернуть слову картинку из папки subjects/прежние"),
         QKeySequence(Qt::CTRL | Qt::Key_P), &WordsWindow::putBackPicture},
        {Action::Move, QStringLiteral("Переставить…"),
         QStringLiteral("Поставить слово на другой номер; слово с того номера встанет на его место"),
         QKeySequence(Qt::CTRL | Qt::Key_M), &WordsWindow::moveWord},
        {Action::PutWords, QStringLiteral("Слова из файла…"),
         QStringLiteral(
             "Вставить слова из текстового файла (по слову в строке), начиная с выбранного номера"),
         QKeySequence(Qt::CTRL | Qt::Key_I), &WordsWindow::putWordsFromFile},
    };
    // A button in a row, its shortcut also in the list's menu.
    const auto addButton = [this](const ActionLook& look, QHBoxLayout* into) {
        auto* button = new QPushButton(look.label, this);
        button->setToolTip(look.hint + QStringLiteral(" (") + look.keys.toString(QKeySequence::NativeText) +
                           QStringLiteral(")"));
        connect(button, &QPushButton::clicked, this, look.run);
        auto* menuEntry = new QAction(look.label, list_);
        menuEntry->setShortcut(look.keys);
        menuEntry->setShortcutContext(Qt::WindowShortcut);
        connect(menuEntry, &QAction::triggered, this, look.run);
        list_->addAction(menuEntry);
        buttons_[look.action] = button;
        into->addWidget(button);
    };
    auto* row = new QHBoxLayout;
    for (const ActionLook& look : actions) addButton(look, row);
    row->addStretch(1);
    auto* saveButton = new QPushButton(QStringLiteral("Сохранить"), this);
    saveButton->setToolTip(QStringLiteral("Записать список слов и картинки в папку игры (Ctrl+S)"));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    auto* saveKeys = new QAction(this);
    saveKeys->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveKeys, &QAction::triggered, this, [this] { save(); });
    addAction(saveKeys);
    buttons_[Action::Save] = saveButton;
    row->addWidget(saveButton);

    // Hearing the words: when the game says them, which voice it has, a word to listen to.
    auto* voiceRow = new QHBoxLayout;
    voiceRow->addWidget(new QLabel(QStringLiteral("Озвучивать слова:"), this));
    sayWords_ = new QComboBox(this);
    for (std::string_view choice : kSayWordsChoices)
        sayWords_->addItem(QString::fromUtf8(choice.data(), static_cast<qsizetype>(choice.size())));
    sayWords_->setToolTip(QStringLiteral("Когда игра произносит слова раунда, показывая их картинки"));
    voiceRow->addWidget(sayWords_);
    wordsReturn_ = new QCheckBox(qstr(std::string(kWordReturnLabel)), this);
    wordsReturn_->setToolTip(qstr(std::string(kWordReturnTip)));
    voiceRow->addWidget(wordsReturn_);
    voiceLabel_ = new QLabel(this);
    voiceLabel_->setTextFormat(Qt::PlainText);
    voiceLabel_->setWordWrap(true);
    voiceRow->addWidget(voiceLabel_, 1);
    const ActionLook voiceActions[] = {
        {Action::Recording, QStringLiteral("Запись голоса…"),
         QStringLiteral("Взять звукозапись WAV как голос выбранного слова (копируется в папку voices)"),
         QKeySequence(Qt::CTRL | Qt::Key_R), &WordsWindow::chooseRecording},
        {Action::Listen, QStringLiteral("Послушать"),
         QStringLiteral("Произнести выбранное слово, как его произнесёт игра"),
         QKeySequence(Qt::CTRL | Qt::Key_L), &WordsWindow::listen},
    };
    for (const ActionLook& look : voiceActions) addButton(look, voiceRow);
    sounds_ = new SoundBank(this);
    voice_ = new SystemVoice(this);
    speech_ = new WindowSpeech(*sounds_, *voice_, this);
    connect(voice_, &SystemVoice::known, this, &WordsWindow::showVoice);

    auto* layout = new QVBoxLayout(this);
    auto* where = new QLabel(QStringLiteral("Папка игры: ") + qstr(files_.path("")), this);
    where->setTextFormat(Qt::PlainText);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(where);
    // Two pages: the words and pictures, and the class of children who play in turn.
    auto* wordsPage = new QWidget(this);
    auto* wordsLayout = new QVBoxLayout(wordsPage);
    wordsLayout->setContentsMargins(0, 0, 0, 0);
    wordsLayout->addWidget(list_, 1);
    wordsLayout->addLayout(row);
    wordsLayout->addLayout(voiceRow);
    children_ = new ChildrenPage(files_, this);
    pages_ = new QTabWidget(this);
    pages_->addTab(wordsPage, QStringLiteral("&Слова и картинки"));
    pages_->addTab(children_, QStringLiteral("&Дети"));
    layout->addWidget(pages_, 1);
    // Ctrl+PgDown and Ctrl+PgUp turn the pages from anywhere (the lists would take them for paging).
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* turn = new QAction(this);
        turn->setShortcut(keys);
        connect(turn, &QAction::triggered, this,
                [this, step] { pages_->setCurrentIndex((pages_->currentIndex() + step + 2) % 2); });
        addAction(turn);
    }
    // The keyboard goes with the page: its list takes it, so that its shortcuts work at once.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            list_->setFocus();
        else
            children_->list()->setFocus();
    });

    // Fits a small screen (1024 × 600) whole; no larger than needed on a big one.
    setMinimumSize(640, 400);
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1024, 600);
    resize(std::min(1100, screen.width()), std::min(760, screen.height()));
}

WordsWindow::~WordsWindow() = default;

void WordsWindow::load() {
    loadProblem_ = book_.load();
    if (const std::string problem = children_->load(); !problem.empty())
        loadProblem_ += (loadProblem_.empty() ? "" : "\n\n") + problem;
    // The words the window shows first get their thumbnails before it opens; the others right
    // after its first frame (the list starts at word 1).
    ++thumbnailRound_;
    for (int n = 1; n <= kWordLines; ++n) updateItem(n);
    makeThumbnails(1, kFirstFrameWords);
    thumbnailsBelow_ = true;
    list_->viewport()->installEventFilter(this);
    setWindowModified(book_.unsaved());
    selectWord(1);
    list_->scrollToTop(); // the first group's title shows too
    list_->setFocus();

    const VoiceSetting setting = readVoiceSetting(files_);
    if (!setting.problem.empty()) loadProblem_ += (loadProblem_.empty() ? "" : "\n\n") + setting.problem;
    sayWords_->setCurrentIndex(static_cast<int>(setting.when));
    connect(sayWords_, &QComboBox::activated, this,
            [this](int index) { setSayWords(static_cast<SayWords>(index)); });
    const WordReturnSetting wordsReturn = readWordReturnSetting(files_);
    if (!wordsReturn.problem.empty())
        loadProblem_ += (loadProblem_.empty() ? "" : "\n\n") + wordsReturn.problem;
    wordsReturn_->setChecked(wordsReturn.on);
    connect(wordsReturn_, &QCheckBox::clicked, this, &WordsWindow::setWordsReturn);
    sounds_->start();
    voice_->start();
    showVoice();
}

void WordsWindow::tellProblemsAtOpening(bool gameRunning) {
    std::string text = loadProblem_;
    if (const std::string closed = book_.checkWritable(); !closed.empty())
        text += (text.empty() ? "" : "\n\n") + closed;
    const bool problem = !text.empty();
    if (gameRunning) text += (text.empty() ? "" : "\n\n") + std::string(WordBook::kGameRunningNote);
    if (!text.empty()) say(text, problem);
}

void WordsWindow::setChooseFile(ChooseFile choose) {
    chooseFile_ = choose;
    children_->setChooseFile(std::move(choose));
}

QPushButton* WordsWindow::button(Action action) const {
    return buttons_.at(action);
}

int WordsWindow::selectedWord() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item && item->isSelected() ? item->data(0, kWordRole).toInt() : 0;
}

void WordsWindow::selectWord(int number) {
    if (const auto found = items_.find(number); found != items_.end()) {
        list_->setCurrentItem(found->second);
        list_->scrollToItem(found->second);
    }
}

int WordsWindow::wordToActOn() {
    if (const int n = selectedWord()) return n;
    say("Сначала выберите слово в списке.", false);
    return 0;
}

void WordsWindow::refresh() {
    ++thumbnailRound_; // thumbnails still to come from an earlier round are made here, anew
    for (int n = 1; n <= kWordLines; ++n) updateItem(n);
    makeThumbnails(1, kWordLines);
    setWindowModified(book_.unsaved());
}

void WordsWindow::makeThumbnails(int first, int last) {
    // Reading and scaling the pictures is most of the time the window takes: shared out among the
    // cores (the model is only read, each picture file opened on its own), while the icons, which
    // need the window's thread, are made here.
    std::vector<QImage> thumbnails(static_cast<std::size_t>(last - first + 1));
    std::atomic<int> next{first};
    auto work = [&] {
        for (int n = next++; n <= last; n = next++)
            thumbnails[static_cast<std::size_t>(n - first)] = thumbnailImage(book_.picture(n));
    };
    std::vector<std::thread> helpers;
    const unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned i = 1; i < cores; ++i) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
    for (int n = first; n <= last; ++n)
        items_.at(n)->setIcon(1, thumbnailIcon(thumbnails[static_cast<std::size_t>(n - first)]));
}

bool WordsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The list's first frame is on the screen: the thumbnails below it follow at once.
    if (watched == list_->viewport() && event->type() == QEvent::Paint && thumbnailsBelow_) {
        thumbnailsBelow_ = false;
        QTimer::singleShot(0, this, [this, round = thumbnailRound_] {
            if (round == thumbnailRound_) makeThumbnails(kFirstFrameWords + 1, kWordLines);
        });
    }
    return QWidget::eventFilter(watched, event);
}

void WordsWindow::updateItem(int number) {
    QTreeWidgetItem* item = items_.at(number);
    const WordEntry& word = book_.word(number);
    item->setText(1, word.text.empty() ? QStringLiteral("(пустая строка)") : qstr(word.text));
    item->setForeground(1, word.text.empty() ? QBrush(Qt::gray) : QBrush());
    QStringList marks;
    for (const WordMark& mark : word.marks) marks << qstr(mark.reason);
    if (word.picture == PictureState::New)
        marks << QStringLiteral("новая картинка, запишется при «Сохранить»");
    bool brokenRecording = false;
    if (const std::string note = book_.recordingNote(number, &brokenRecording); !note.empty())
        marks << qstr(note);
    item->setText(2, marks.join(QStringLiteral("; ")));
    item->setToolTip(2, marks.join(QLatin1Char('\n')));
    item->setForeground(2, word.marks.empty() && !brokenRecording ? QBrush(QColor(0, 90, 160))
                                                                  : QBrush(QColor(170, 0, 0)));
}

void WordsWindow::say(const std::string& text, bool problem) {
    askBox(this, problem ? QMessageBox::Warning : QMessageBox::Information, text, {});
}

void WordsWindow::report(const Outcome& outcome) {
    if (outcome.status == Outcome::Refused)
        say(outcome.message, true);
    else if (!outcome.message.empty())
        say(outcome.message, false);
    refresh();
}

void WordsWindow::changeText() {
    const int n = wordToActOn();
    if (!n) return;
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Слово номер %1").arg(n));
    dialog.setLabelText(QStringLiteral("Слово номер %1 (пусто — строка без слова):").arg(n));
    dialog.setTextValue(qstr(book_.word(n).text));
    dialog.setOkButtonText(QStringLiteral("Готово"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    dialog.resize(420, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string text = dialog.textValue().trimmed().toStdString();
    Outcome outcome = book_.changeText(n, text);
    if (outcome.status == Outcome::Ask) {
        const int answer = askBox(this, QMessageBox::Question, outcome.message,
                                  {{QStringLiteral("Да"), QMessageBox::YesRole},
                                   {QStringLiteral("Нет"), QMessageBox::NoRole},
                                   {QStringLiteral("Отмена"), QMessageBox::RejectRole}});
        if (answer == 2) return;
        outcome =
            book_.changeText(n, text, answer == 0 ? PictureChoice::KeepTheirs : PictureChoice::TakeMine);
    }
    report(outcome);
}

void WordsWindow::choosePicture() {
    const int n = wordToActOn();
    if (!n) return;
    const QString word = qstr(book_.word(n).text);
    const QString title = QStringLiteral("Выберите картинку для слова ") + quoted(word);
    const QString path =
        chooseFile_ ? chooseFile_(title, QStringLiteral("Картинки (*.png *.jpg *.jpeg *.bmp *.gif "
                                                        "*.PNG *.JPG *.JPEG *.BMP *.GIF);;Все файлы (*)"))
                    : QFileDialog::getOpenFileName(
                          this, title, QString(),
                          QStringLiteral("Картинки (*.png *.jpg *.jpeg *.bmp *.gif *.PNG *.JPG "
                                         "*.JPEG *.BMP *.GIF);;Все файлы (*)"));
    if (path.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor); // a large photo takes a moment
    const MadePicture made = book_.makePicture(path.toStdString());
    QApplication::restoreOverrideCursor();
    if (!made.error.empty()) {
        say(made.error, true);
        return;
    }
    PicturePreview preview(made.preview, word, path, this);
    if (preview.exec() != QDialog::Accepted) return;
    report(book_.takePicture(n, made));
}

void WordsWindow::putBackPicture() {
    const int n = wordToActOn();
    if (!n) return;
    const std::vector<std::string> names = book_.formerPictures();
    if (names.empty()) {
        say("В папке " + files_.path(std::string(kFormerPicturesFolder)) + " нет прежних картинок.", false);
        return;
    }
    FormerPicturesDialog dialog(files_, names, n, this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().empty()) return;
    report(book_.putBack(dialog.chosen(), n));
}

void WordsWindow::moveWord() {
    const int n = wordToActOn();
    if (!n) return;
    const int to = askNumber(this, QStringLiteral("Переставить слово"),
                             QStringLiteral("На какой номер поставить слово номер %1?\n"
                                            "Слово с того номера встанет на номер %1.")
                                 .arg(n),
                             n);
    if (!to || to == n) return;
    const Outcome outcome = book_.moveWord(n, to);
    report(outcome);
    if (outcome.done()) selectWord(to);
}

void WordsWindow::putWordsFromFile() {
    const QString title = QStringLiteral("Слова из текстового файла");
    const QString filter = QStringLiteral("Текст (*.txt *.TXT);;Все файлы (*)");
    const QString path = chooseFile_ ? chooseFile_(title, filter)
                                     : QFileDialog::getOpenFileName(this, title, QString(), filter);
    if (path.isEmpty()) return;
    const int first = askNumber(this, title,
                                QStringLiteral("С какого номера поставить слова из файла?\n"
                                               "Слова, что стоят там сейчас, будут заменены."),
                                book_.offeredNumber(selectedWord()));
    if (!first) return;
    const Outcome outcome = book_.putWordsFrom(path.toStdString(), first);
    report(outcome);
    if (outcome.done()) selectWord(first);
}

bool WordsWindow::save() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome outcome = book_.save();
    QApplication::restoreOverrideCursor();
    report(outcome);
    return outcome.done();
}

QString WordsWindow::voiceText() const {
    const QString intro = QStringLiteral("Голос: запись слова из папки voices, если она есть; иначе ");
    if (!voice_->isKnown()) return intro + QStringLiteral("голос компьютера (проверяется…)");
    const QString name = voice_->name();
    return name.isEmpty()
               ? intro + QStringLiteral("ничего: русского голоса на компьютере нет, слова без записи "
                                        "не прозвучат")
               : intro + QStringLiteral("голос компьютера ") + quoted(name) + QStringLiteral(".");
}

void WordsWindow::showVoice() {
    voiceLabel_->setText(voiceText());
}

void WordsWindow::setSayWords(SayWords when) {
    if (const std::string problem = saveVoiceSetting(files_, when); !problem.empty()) {
        say(problem, true);
        sayWords_->setCurrentIndex(static_cast<int>(readVoiceSetting(files_).when));
    }
}

void WordsWindow::setWordsReturn(bool on) {
    if (const std::string problem = saveWordReturnSetting(files_, on); !problem.empty()) {
        say(problem, true);
        wordsReturn_->setChecked(readWordReturnSetting(files_).on);
    }
}

void WordsWindow::chooseRecording() {
    const int n = wordToActOn();
    if (!n) return;
    const QString title =
        QStringLiteral("Выберите запись голоса для слова ") + quoted(qstr(book_.word(n).text));
    const QString filter = QStringLiteral("Звукозаписи WAV (*.wav *.WAV);;Все файлы (*)");
    const QString path = chooseFile_ ? chooseFile_(title, filter)
                                     : QFileDialog::getOpenFileName(this, title, QString(), filter);
    if (path.isEmpty()) return;
    const Outcome outcome = book_.takeRecording(n, path.toStdString());
    if (outcome.status == Outcome::Refused)
        say(outcome.message, true);
    else if (!outcome.message.empty())
        say(outcome.message, false);
    updateItem(n);
}

void WordsWindow::listen() {
    const int n = wordToActOn();
    if (!n) return;
    const std::string& word = book_.word(n).text;
    if (word.empty()) return say("В строке " + std::to_string(n) + " нет слова.", false);
    const VoiceSource source = chooseVoice(files_, *speech_, word);
    speech_->stop();
    if (source.kind == VoiceSourceKind::Recording)
        speech_->play(files_.path(source.file), source.durationMs, ++listenTicket_);
    else if (source.kind == VoiceSourceKind::System)
        speech_->say(word, ++listenTicket_);
    // A recording the game passes over, or no voice at all: said once, in one box.
    if (!source.problem.empty())
        say(source.problem +
                (source.kind == VoiceSourceKind::System ? " Слово произносит голос компьютера." : ""),
            true);
    else if (source.kind == VoiceSourceKind::None)
        say(voice_->isKnown() ? "У слова «" + word +
                                    "» нет записи голоса, а русского голоса на компьютере нет: "
                                    "игра его не произнесёт."
                              : "Голос компьютера ещё проверяется; попробуйте через несколько секунд.",
            false);
}

void WordsWindow::closeEvent(QCloseEvent* event) {
    if (!book_.unsaved()) {
        event->accept();
        return;
    }
    const int answer = askBox(this, QMessageBox::Question, "Сохранить изменения в словах и картинках?",
                              {{QStringLiteral("Сохранить"), QMessageBox::AcceptRole},
                               {QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole},
                               {QStringLiteral("Отмена"), QMessageBox::RejectRole}});
    if (answer == 1 || (answer == 0 && save()))
        event->accept();
    else
        event->ignore();
}

} // namespace vext
