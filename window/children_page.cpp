/*
 * Draws the children's list and its buttons, and passes each user action with the selected child's
 * name to the presenter. A button, its shortcut or a double click ends in run(), and the presenter
 * answers through the page's other methods: it asks questions, shows boxes, refills the list,
 * selects a name and switches buttons on or off. Children are identified by name, which every row
 * carries as item data. The page is constructed first and filled by load().
 */
#include "children_page.h"

#include "box_words.h"
#include "dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vext {
namespace {

constexpr int kThumbnail = children_page::kThumbnail;

const QString kTitle = qstr(children_page::kTitle);

// The image borrows the pixel buffer, four bytes a pixel, so the buffer must live until the pixmap
// is made. Proportions are kept: 200 by 100 pixels with side 100 become 100 by 50. An empty
// picture gives an empty icon, and the row then shows its text alone.
QIcon iconOf(const Pixels& pixels, int side) {
    if (pixels.width <= 0 || pixels.height <= 0) return {};
    const QImage image(pixels.rgba.data(), pixels.width, pixels.height, pixels.width * 4,
                       QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A zero letter means the Delete key. Otherwise the letter must be a Latin capital, since its
// distance from 'A' is added to Qt::Key_A: 'C' gives 2, hence Ctrl+C.
QKeySequence keysOf(const ChildrenKey& key) {
    if (!key.letter) return QKeySequence(Qt::Key_Delete);
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (key.letter - 'A')));
}

// A filter as QFileDialog takes it: «Текстовые файлы (*.txt *.csv *.TXT *.CSV);;Все файлы (*)».
QString filterText(const FileFilter& filter) {
    QStringList patterns;
    for (std::string_view ending : filter.endings) patterns << QStringLiteral("*.") + qstr(ending);
    // The capital patterns let a name such as LIST.TXT through where matching minds case.
    for (std::string_view ending : filter.endings) patterns << QStringLiteral("*.") + qstr(ending).toUpper();
    return qstr(filter.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QStringLiteral(");;") + qstr(filter.all) + QStringLiteral(" (*)");
}

// The pictures offered, each with its thumbnail; 0 when cancelled.
class PictureChoiceDialog : public QDialog {
  public:
    // Each item keeps its picture number as data, because the grid shows no text and a row's
    // position says nothing about the number. The picture in use starts out as the current item;
    // when it is not among those offered, none is preset here.
    PictureChoiceDialog(const ChildrenPresenter& presenter, const QString& title, const QString& prompt,
                        const std::vector<int>& offered, int current, QWidget* parent)
        : QDialog(parent) {
        setWindowTitle(title);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(prompt, this);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        pictures_ = new QListWidget(this);
        pictures_->setObjectName(QStringLiteral("pictures"));
        pictures_->setViewMode(QListView::IconMode);
        pictures_->setIconSize(QSize(kThumbnail, kThumbnail));
        pictures_->setGridSize(QSize(kThumbnail + 20, kThumbnail + 20));
        pictures_->setResizeMode(QListView::Adjust);
        // Icon mode would otherwise let the pictures be dragged about.
        pictures_->setMovement(QListView::Static);
        for (const int n : offered) {
            auto* item = new QListWidgetItem(iconOf(presenter.picture(n), kThumbnail), QString(), pictures_);
            item->setData(Qt::UserRole, n);
            item->setToolTip(QString::number(n));
            if (n == current) pictures_->setCurrentItem(item);
        }
        layout->addWidget(pictures_);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(qstr(children_page::kTakePicture), QDialogButtonBox::AcceptRole);
        buttons->addButton(qstr(box_words::kCancel), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(pictures_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        layout->addWidget(buttons);
        // Wide enough for eight grid cells of the size set above, with 40 pixels over for what
        // surrounds them.
        resize(8 * (kThumbnail + 20) + 40, 520);
    }
    int chosen() const {
        const QListWidgetItem* item = pictures_->currentItem();
        return item ? item->data(Qt::UserRole).toInt() : 0;
    }

  private:
    QListWidget* pictures_ = nullptr;
};

} // namespace

// The presenter receives this page before any widget exists, so it must not call back into the
// view until the constructor is done; load() is the point where that may begin.
ChildrenPage::ChildrenPage(Files& files, QWidget* parent)
    : QWidget(parent), presenter_(files, static_cast<ChildrenPageView&>(*this)) {
    setObjectName(QStringLiteral("ChildrenPage"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(qstr(children_page::kHint), this);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    view_ = new QListWidget(this);
    view_->setIconSize(QSize(kThumbnail, kThumbnail));
    QFont big = view_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4); // the names are what the grown-up reads
    view_->setFont(big);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(view_, &QListWidget::itemDoubleClicked, this, [this] { run(Action::Rename); });
    layout->addWidget(view_, 1);
    count_ = new QLabel(this);
    layout->addWidget(count_);

    auto* row = new QHBoxLayout;
    for (const ChildrenButton& look : kChildrenButtons) {
        auto* button = new QPushButton(qstr(look.label), this);
        button->setToolTip(qstr(tooltip(look)));
        const Action action = look.action;
        connect(button, &QPushButton::clicked, this, [this, action] { run(action); });
        // The shortcut is an action of the page, apart from the button, so disabling the button
        // does not silence it by itself; the handler therefore asks the button before running.
        auto* keys = new QAction(this);
        keys->setShortcut(keysOf(look.key));
        keys->setShortcutContext(Qt::WidgetWithChildrenShortcut); // on this page only
        connect(keys, &QAction::triggered, this, [this, button, action] {
            if (button->isEnabled()) run(action);
        });
        addAction(keys);
        // enable() finds the button here, so every action it is asked about needs an entry in
        // kChildrenButtons.
        buttons_[action] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);
}

std::string ChildrenPage::load() {
    return presenter_.load();
}

// The name is read afresh at each call and is empty when no row is selected, so the presenter has
// to cope with an empty name.
void ChildrenPage::run(Action action) {
    presenter_.run(action, selectedName().toStdString());
}

// Qt keeps the current row and the selection apart: a Ctrl+click can deselect a row that stays
// current. Both are required, so that an action never falls on a child who is not highlighted.
QString ChildrenPage::selectedName() const {
    const QListWidgetItem* item = view_->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

// A name not in the list leaves the selection as it was. The loop runs to the end, so of two equal
// names the later row would stay selected.
void ChildrenPage::selectName(const QString& name) {
    for (int i = 0; i < view_->count(); ++i)
        if (view_->item(i)->data(Qt::UserRole).toString() == name) {
            view_->setCurrentRow(i);
            view_->scrollToItem(view_->item(i));
        }
}

// When chooseFile_ is set it replaces Qt's dialog and gets the same title, filter and folder. The
// start folder is kept per kind of file. A cancelled dialog yields an empty path, which is also
// handed to startFolders_.took() and returned.
std::string ChildrenPage::chooseFile(const std::string& title, FileKind kind, const FileFilter& filter) {
    const QString folder = startFolders_.of(kind);
    const QString path = chooseFile_
                             ? chooseFile_(qstr(title), filterText(filter), folder)
                             : QFileDialog::getOpenFileName(this, qstr(title), folder, filterText(filter));
    startFolders_.took(kind, path);
    return path.toStdString();
}

// True only when the change button itself is clicked. Enter on the freshly opened box, Escape and
// closing the window all count as keeping things as they are.
bool ChildrenPage::choose(const std::string& question, std::string_view change, std::string_view keep) {
    QMessageBox box(QMessageBox::Question, kTitle, qstr(question), QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* changeButton = box.addButton(qstr(change), QMessageBox::AcceptRole);
    QPushButton* keepButton = box.addButton(qstr(keep), QMessageBox::RejectRole);
    box.setDefaultButton(keepButton);
    box.setEscapeButton(keepButton);
    box.exec();
    return box.clickedButton() == changeButton;
}

std::optional<std::string> ChildrenPage::askText(const std::string& title, const std::string& prompt,
                                                 const std::string& initial) {
    // The namespace is needed: a bare askText would find this member, which hides the free
    // function.
    return vext::askText(this, title, prompt, initial);
}

// Zero stands both for a cancelled dialog and for one accepted with no current picture, so it
// cannot serve as a picture number.
int ChildrenPage::choosePicture(const std::string& title, const std::string& prompt,
                                const std::vector<int>& offered, int current) {
    PictureChoiceDialog dialog(presenter_, qstr(title), qstr(prompt), offered, current, this);
    return dialog.exec() == QDialog::Accepted ? dialog.chosen() : 0;
}

// One box, its text plain (a name or a file name is never taken for markup).
void ChildrenPage::tell(const std::string& text, Tone tone) {
    QMessageBox box(tone == Tone::Problem ? QMessageBox::Warning : QMessageBox::Information, kTitle,
                    qstr(text), QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    box.addButton(qstr(box_words::kOk), QMessageBox::AcceptRole);
    box.exec();
}

// Clearing the list also drops the selection, so after a refill selectedName() is empty until a
// row is selected again, for instance through selectChild().
void ChildrenPage::showChildren(const std::vector<ChildRow>& rows, const std::string& countLine) {
    view_->clear();
    for (const ChildRow& child : rows) {
        auto* item = new QListWidgetItem(iconOf(presenter_.picture(child.picture), kThumbnail),
                                         qstr(child.name), view_);
        item->setData(Qt::UserRole, qstr(child.name));
    }
    count_->setText(qstr(countLine));
}

void ChildrenPage::selectChild(const std::string& name) {
    selectName(qstr(name));
}

// Switching a button off stops its shortcut too, since the shortcut's handler checks the button.
// An action without a button makes at() throw.
void ChildrenPage::enable(Action action, bool on) {
    buttons_.at(action)->setEnabled(on);
}

} // namespace vext
