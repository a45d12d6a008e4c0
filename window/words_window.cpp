#include "words_window.h"

#include "box_words.h"
#include "children_page.h"
#include "dialogs.h"
#include "game_form.h"
#include "microphone.h"
#include "sounds.h"
#include "speech.h"
#include "word_fit.h"
#include "word_return_setting.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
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
#include <QMoveEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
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

const QString kTitle = qstr(words_page::kTitle);

QColor colourOf(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

QKeySequence keysOf(const Shortcut& shortcut) {
    if (shortcut.functionKey) return QKeySequence(Qt::Key_F1 + shortcut.functionKey - 1);
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (shortcut.letter - 'A')));
}

// A filter as QFileDialog takes it: «Картинки (*.png *.PNG …);;Все файлы (*)».
QString filterText(FileKind kind) {
    const FileFilter filter = filterOf(kind);
    QStringList patterns;
    for (std::string_view ending : filter.endings) patterns << QStringLiteral("*.") + qstr(ending);
    for (std::string_view ending : filter.endings) patterns << QStringLiteral("*.") + qstr(ending).toUpper();
    return qstr(filter.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QStringLiteral(");;") + qstr(filter.all) + QStringLiteral(" (*)");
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
    if (buttons.empty()) buttons.push_back(box.addButton(qstr(box_words::kOk), QMessageBox::AcceptRole));
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(buttons.back());
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return static_cast<int>(buttons.size()) - 1;
}

// A number from 1 to 135, asked with a spin box; 0 when the grown-up cancels.
int askWordNumber(QWidget* parent, const QString& title, const QString& label, int value) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label); // the window's own words only: no word or file name in it
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, kWordLines);
    dialog.setIntValue(value);
    dialog.setOkButtonText(qstr(box_words::kDone));
    dialog.setCancelButtonText(qstr(box_words::kCancel));
    return dialog.exec() == QDialog::Accepted ? dialog.intValue() : 0;
}

// The kept pictures of subjects/прежние/ with their thumbnails, to choose one to put back.
class FormerPicturesDialog : public QDialog {
  public:
    FormerPicturesDialog(Files& files, const std::vector<std::string>& names, const QString& prompt,
                         QWidget* parent)
        : QDialog(parent) {
        setWindowTitle(kTitle);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(prompt, this);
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
        buttons->addButton(qstr(words_page::kPutBackPicture), QDialogButtonBox::AcceptRole);
        buttons->addButton(qstr(box_words::kCancel), QDialogButtonBox::RejectRole);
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

// The recording's dialog: the core's screen drawn (what to do, the level meter, the time, the
// buttons), every button and every tick of its timer handed to the recorder.
class RecorderDialog : public QDialog {
  public:
    RecorderDialog(VoiceRecorder& recorder, QWidget* parent) : QDialog(parent), recorder_(recorder) {
        setObjectName(QStringLiteral("recorder"));
        setWindowTitle(qstr(recorder.screen().title));
        auto* layout = new QVBoxLayout(this);
        text_ = new QLabel(this);
        text_->setObjectName(QStringLiteral("text"));
        text_->setTextFormat(Qt::PlainText);
        text_->setWordWrap(true);
        text_->setMinimumHeight(QFontMetrics(text_->font()).lineSpacing() * 3);
        layout->addWidget(text_);
        meter_ = new QProgressBar(this);
        meter_->setRange(0, 100);
        meter_->setTextVisible(false);
        layout->addWidget(meter_);
        elapsed_ = new QLabel(this);
        elapsed_->setTextFormat(Qt::PlainText);
        layout->addWidget(elapsed_);
        buttons_ = new QHBoxLayout;
        layout->addLayout(buttons_);
        setMinimumWidth(480);
        connect(&timer_, &QTimer::timeout, this, [this] {
            recorder_.tick(clock_.elapsed());
            draw();
        });
        clock_.start();
        timer_.start(recording::kTickMs);
        draw();
    }
    // Escape and the frame's close button.
    void reject() override {
        recorder_.press(RecorderButton::Cancel);
        draw();
    }

  private:
    void draw() {
        if (recorder_.finished()) {
            timer_.stop();
            return done(QDialog::Accepted);
        }
        const RecorderScreen& screen = recorder_.screen();
        text_->setText(qstr(screen.text));
        meter_->setEnabled(screen.meter);
        meter_->setValue(screen.meter ? screen.level : 0);
        elapsed_->setText(qstr(screen.elapsed));
        QString labels;
        for (const auto& [button, label] : screen.buttons) labels += qstr(label) + QLatin1Char('\n');
        if (labels == shownLabels_) return;
        shownLabels_ = labels;
        // The button pressed may be among those replaced: each goes once its click is over.
        while (QLayoutItem* item = buttons_->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                old->deleteLater();
            }
            delete item;
        }
        buttons_->addStretch(1);
        for (const auto& [button, label] : screen.buttons) {
            auto* push = new QPushButton(qstr(label), this);
            connect(push, &QPushButton::clicked, this, [this, pressed = button] {
                recorder_.press(pressed);
                draw();
            });
            buttons_->addWidget(push);
            if (button == screen.buttons.front().first) {
                push->setDefault(true);
                push->setFocus();
            }
        }
    }

    VoiceRecorder& recorder_;
    QLabel* text_ = nullptr;
    QProgressBar* meter_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QString shownLabels_;
    QTimer timer_;
    QElapsedTimer clock_;
};

} // namespace

int measureInGameFont(std::string_view utf8, const form::Font& look) {
    QFont font(gameFontFamily());
    font.setPixelSize(look.px);
    font.setBold(look.bold);
    return QFontMetrics(font).horizontalAdvance(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

PicturePreview::PicturePreview(const Pixels& picture, const QString& title, const QString& prompt,
                               QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(prompt, this);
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
    QPushButton* take = buttons->addButton(qstr(words_page::kTakePicture), QDialogButtonBox::AcceptRole);
    buttons->addButton(qstr(box_words::kCancel), QDialogButtonBox::RejectRole);
    take->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

WordsWindow::WordsWindow(Files& files, QWidget* parent) : QWidget(parent), files_(files) {
    setWindowTitle(kTitle + QStringLiteral("[*]"));
    sounds_ = new Sounds(this);
    voice_ = new SystemVoice(this);
    speech_ = new WindowSpeech(*sounds_, *voice_, this);
    microphone_ = std::make_unique<Microphone>();
    page_ = std::make_unique<WordsPage>(files, form::widerThanWordBox(measureInGameFont), *speech_,
                                        static_cast<WordsPageView&>(*this), *microphone_);
    connect(voice_, &SystemVoice::known, this,
            [this] { page_->voiceAnswered(voice_->name().toStdString()); });

    list_ = new QTreeWidget(this);
    list_->setColumnCount(3);
    list_->setHeaderLabels(
        {qstr(words_page::kColumns[0]), qstr(words_page::kColumns[1]), qstr(words_page::kColumns[2])});
    list_->setIconSize(QSize(kThumbnail, kThumbnail));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAlternatingRowColors(true);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->setExpandsOnDoubleClick(false);
    list_->setItemsExpandable(false);
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    // The widest number whole in the font it is drawn in, past the rows' indentation and the text's
    // margins as the list draws them (a column too narrow shows «1…» for 100 to 135).
    const int textMargin = list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    list_->setColumnWidth(
        0, std::max(list_->indentation() +
                        QFontMetrics(list_->font()).horizontalAdvance(QString::number(kWordLines)) +
                        2 * textMargin + QFontMetrics(list_->font()).horizontalAdvance(u' '),
                    list_->header()->sectionSizeHint(0)));
    list_->setColumnWidth(1, 320);
    for (const WordGroup& group : WordBook::groups()) {
        auto* title = new QTreeWidgetItem(list_, {qstr(group.title)});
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
        if (const int n = item->data(0, kWordRole).toInt(); n > 0) page_->changeText(n);
    });

    // The buttons as the core describes them: the words' in a row, the voice's beside its settings;
    // each shortcut also in the list's menu.
    auto* row = new QHBoxLayout;
    auto* voiceRow = new QHBoxLayout;
    voiceRow->addWidget(new QLabel(qstr(words_page::kSayWordsLabel), this));
    sayWords_ = new QComboBox(this);
    for (std::string_view choice : kSayWordsChoices) sayWords_->addItem(qstr(choice));
    sayWords_->setToolTip(qstr(words_page::kSayWordsTip));
    voiceRow->addWidget(sayWords_);
    wordsReturn_ = new QCheckBox(qstr(kWordReturnLabel), this);
    wordsReturn_->setToolTip(qstr(kWordReturnTip));
    voiceRow->addWidget(wordsReturn_);
    voiceRow->addStretch(1);
    // On a line of its own under the voice's row: beside it, a narrow window wrapped it into a tall
    // column that pushed the hint off a small screen.
    voiceLabel_ = new QLabel(this);
    voiceLabel_->setTextFormat(Qt::PlainText);
    voiceLabel_->setWordWrap(true);
    for (const WordsButton& look : kWordsButtons) {
        const QString label = qstr(look.label);
        auto* button = new QPushButton(label, this);
        button->setToolTip(qstr(tooltip(look)));
        const WordsAction action = look.action;
        const auto run = [this, action] { page_->run(action, selectedWord()); };
        connect(button, &QPushButton::clicked, this, run);
        auto* menuEntry = new QAction(label, list_);
        menuEntry->setShortcut(keysOf(look.shortcut));
        menuEntry->setShortcutContext(Qt::WindowShortcut);
        connect(menuEntry, &QAction::triggered, this, run);
        list_->addAction(menuEntry);
        buttons_[action] = button;
        if (look.hearing) {
            voiceRow->addWidget(button);
        } else {
            if (action == WordsAction::Save) row->addStretch(1);
            row->addWidget(button);
        }
    }
    connect(sayWords_, &QComboBox::activated, this,
            [this](int index) { page_->setSayWords(static_cast<SayWords>(index)); });
    connect(wordsReturn_, &QCheckBox::clicked, this, [this](bool on) { page_->setWordsReturn(on); });

    auto* layout = new QVBoxLayout(this);
    folder_ = new QLabel(qstr(page_->folderLine()), this);
    folder_->setTextFormat(Qt::PlainText);
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folder_);
    // Two pages: the words and pictures, and the class of children who play in turn.
    auto* wordsPage = new QWidget(this);
    auto* wordsLayout = new QVBoxLayout(wordsPage);
    wordsLayout->setContentsMargins(0, 0, 0, 0);
    wordsLayout->addWidget(list_, 1);
    wordsLayout->addLayout(row);
    wordsLayout->addLayout(voiceRow);
    wordsLayout->addWidget(voiceLabel_);
    auto* hintRow = new QHBoxLayout;
    auto* hint = new QLabel(qstr(words_page::kHint), this);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hintRow->addWidget(hint, 1);
    status_ = new QLabel(this);
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    hintRow->addWidget(status_);
    wordsLayout->addLayout(hintRow);
    children_ = new ChildrenPage(files_, this);
    pages_ = new QTabWidget(this);
    pages_->addTab(wordsPage, QStringLiteral("&") + qstr(words_page::kWordsTab));
    pages_->addTab(children_, QStringLiteral("&") + qstr(words_page::kChildrenTab));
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

    // Fits a small screen (1024 × 600, or 1366 × 768 at 150 %) whole; no larger than needed on a big one.
    setMinimumSize(640, 400);
    resize(kLargest);
    fitOnScreen();
}

void WordsWindow::fitOnScreen() {
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown) return;
    // The free area leaves out the panels; the frame and the title bar are the window manager's,
    // known once the window is shown (until then the frame is the window itself).
    const QRect free = shown->availableGeometry();
    const QSize edges = frameGeometry().size() - size();
    const QSize fitting = size().boundedTo(free.size() - edges).expandedTo(minimumSize());
    if (fitting != size()) resize(fitting);
    const QRect frame = frameGeometry();
    const QPoint inside(
        std::clamp(frame.left(), free.left(), std::max(free.left(), free.right() + 1 - frame.width())),
        std::clamp(frame.top(), free.top(), std::max(free.top(), free.bottom() + 1 - frame.height())));
    if (inside != frame.topLeft()) move(inside);
}

void WordsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    framed_ = false;
    fitOnScreen();
}

void WordsWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The first move after the window manager framed the window: its title bar may now hang below
    // the screen.
    if (!framed_ && isVisible() && frameGeometry() != geometry()) {
        framed_ = true;
        fitOnScreen();
    }
}

WordsWindow::~WordsWindow() = default;

void WordsWindow::load() {
    // The words the window shows first get their thumbnails before it opens; the others right
    // after its first frame (the list starts at word 1).
    loading_ = true;
    page_->load(children_->load());
    loading_ = false;
    ++thumbnailRound_;
    makeThumbnails(1, kFirstFrameWords);
    thumbnailsBelow_ = true;
    list_->viewport()->installEventFilter(this);
    selectWord(1);
    list_->scrollToTop(); // the first group's title shows too
    list_->setFocus();
    sounds_->start();
    voice_->start();
}

void WordsWindow::tellProblemsAtOpening(bool gameRunning) {
    page_->tellProblemsAtOpening(gameRunning);
}

void WordsWindow::setChooseFile(ChooseFile choose) {
    chooseFile_ = choose;
    children_->setChooseFile(std::move(choose));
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

void WordsWindow::showAll() {
    for (int n = 1; n <= kWordLines; ++n) updateItem(n);
    setWindowModified(page_->unsaved());
    status_->setText(page_->unsaved() ? qstr(words_page::kUnsaved) : QString());
    if (loading_) return; // load() makes the thumbnails in two rounds
    ++thumbnailRound_;    // thumbnails still to come from an earlier round are made here, anew
    makeThumbnails(1, kWordLines);
}

void WordsWindow::showRow(int number) {
    updateItem(number);
    makeThumbnails(number, number);
}

void WordsWindow::makeThumbnails(int first, int last) {
    // Reading and scaling the pictures is most of the time the window takes: shared out among the
    // cores (the model is only read, each picture file opened on its own), while the icons, which
    // need the window's thread, are made here.
    std::vector<QImage> thumbnails(static_cast<std::size_t>(last - first + 1));
    std::atomic<int> next{first};
    auto work = [&] {
        for (int n = next++; n <= last; n = next++)
            thumbnails[static_cast<std::size_t>(n - first)] = thumbnailImage(page_->book().picture(n));
    };
    std::vector<std::thread> helpers;
    const unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned i = 1; i < cores && last > first; ++i) helpers.emplace_back(work);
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
    const WordsRow& row = page_->row(number);
    item->setText(1, qstr(row.text));
    item->setForeground(1, row.empty ? QBrush(colourOf(kEmptyRowColour)) : QBrush());
    item->setText(2, qstr(row.marks));
    item->setToolTip(2, qstr(row.tip));
    item->setForeground(2, QBrush(colourOf(markColour(row.mark))));
}

std::string WordsWindow::chooseFile(const std::string& title, FileKind kind) {
    const QString filter = filterText(kind);
    const QString folder = startFolders_.of(kind);
    const QString path = chooseFile_ ? chooseFile_(qstr(title), filter, folder)
                                     : QFileDialog::getOpenFileName(this, qstr(title), folder, filter);
    startFolders_.took(kind, path);
    return path.toStdString();
}

Answer WordsWindow::ask(const Question& question) {
    std::vector<std::pair<QString, QMessageBox::ButtonRole>> answers{
        {qstr(question.yes), QMessageBox::YesRole}};
    if (!question.no.empty()) answers.emplace_back(qstr(question.no), QMessageBox::NoRole);
    answers.emplace_back(qstr(question.cancel), QMessageBox::RejectRole);
    const int answer = askBox(this, QMessageBox::Question, question.text, answers);
    return answer == 0 ? Answer::Yes : answer == 1 && answers.size() == 3 ? Answer::No : Answer::Cancel;
}

std::optional<std::string> WordsWindow::askText(const std::string& title, const std::string& prompt,
                                                const std::string& initial) {
    return vext::askText(this, title, prompt, initial);
}

int WordsWindow::askNumber(const std::string& title, const std::string& prompt, int initial) {
    return askWordNumber(this, qstr(title), qstr(prompt), initial);
}

bool WordsWindow::previewPicture(const std::string& title, const std::string& prompt, const Pixels& preview) {
    PicturePreview dialog(preview, qstr(title), qstr(prompt), this);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> WordsWindow::chooseFormerPicture(const std::string& prompt,
                                                            const std::vector<std::string>& names) {
    FormerPicturesDialog dialog(files_, names, qstr(prompt), this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

void WordsWindow::tell(const std::string& text, Tone tone) {
    askBox(this, tone == Tone::Problem ? QMessageBox::Warning : QMessageBox::Information, text, {});
}

void WordsWindow::showVoice(const std::string& text) {
    voiceLabel_->setText(qstr(text));
}

void WordsWindow::showSayWords(SayWords when) {
    sayWords_->setCurrentIndex(static_cast<int>(when));
}

void WordsWindow::showWordsReturn(bool on) {
    wordsReturn_->setChecked(on);
}

void WordsWindow::runRecorder(VoiceRecorder& recorder) {
    RecorderDialog dialog(recorder, this);
    dialog.exec();
}

void WordsWindow::setMicrophone(AudioSource* source) {
    microphone_->replaceWith(source);
}

void WordsWindow::busy(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WordsWindow::closeEvent(QCloseEvent* event) {
    if (page_->mayClose())
        event->accept();
    else
        event->ignore();
}

} // namespace vext
