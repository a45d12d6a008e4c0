#include "children_page.h"

#include "home_players.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <set>

namespace vext {
namespace {

constexpr int kThumbnail = 64; // pixels: a child knows their picture at this size
const QString kTitle = QStringLiteral("Быстрое чтение — дети");

QString qstr(const std::string& s) {
    return QString::fromStdString(s);
}

QIcon iconOf(const Pixels& pixels, int side) {
    if (pixels.width <= 0 || pixels.height <= 0) return {};
    const QImage image(pixels.rgba.data(), pixels.width, pixels.height, pixels.width * 4,
                       QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// One box, its text plain (a name or a file name is never taken for markup).
void tell(QWidget* parent, const std::string& text, bool problem) {
    QMessageBox box(problem ? QMessageBox::Warning : QMessageBox::Information, kTitle, qstr(text),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
    box.exec();
}

// A name typed in a line; empty when cancelled.
QString askName(QWidget* parent, const QString& title, const QString& label, const QString& value) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("Готово"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    dialog.resize(420, dialog.sizeHint().height());
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

// The pictures a child may have, those of the other children left out; 0 when cancelled.
class PictureChoiceDialog : public QDialog {
  public:
    PictureChoiceDialog(const ClassList& list, const std::string& name, QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Картинка для «") + qstr(name) + QStringLiteral("»"));
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("Выберите картинку. Картинок других детей здесь нет."), this);
        layout->addWidget(label);
        std::set<int> taken;
        int own = 0;
        for (const Child& child : list.children()) {
            if (child.name == name)
                own = child.picture;
            else
                taken.insert(child.picture);
        }
        pictures_ = new QListWidget(this);
        pictures_->setObjectName(QStringLiteral("pictures"));
        pictures_->setViewMode(QListView::IconMode);
        pictures_->setIconSize(QSize(kThumbnail, kThumbnail));
        pictures_->setGridSize(QSize(kThumbnail + 20, kThumbnail + 20));
        pictures_->setResizeMode(QListView::Adjust);
        pictures_->setMovement(QListView::Static);
        for (int n = 1; n <= kChildPictures; ++n) {
            if (taken.count(n)) continue;
            auto* item = new QListWidgetItem(iconOf(list.picture(n), kThumbnail), QString(), pictures_);
            item->setData(Qt::UserRole, n);
            item->setToolTip(QString::number(n));
            if (n == own) pictures_->setCurrentItem(item);
        }
        layout->addWidget(pictures_);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(QStringLiteral("Взять"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(pictures_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        layout->addWidget(buttons);
        resize(8 * (kThumbnail + 20) + 40, 520);
    }
    int chosen() const {
        const QListWidgetItem* item = pictures_->currentItem();
        return item ? item->data(Qt::UserRole).toInt() : 0;
    }

  private:
    QListWidget* pictures_ = nullptr;
};

// The questions about the girl and the boy when a class is made, as standard boxes.
class HomePlayersBoxes final : public HomePlayersView {
  public:
    explicit HomePlayersBoxes(QWidget* parent) : parent_(parent) {}
    bool chooseTakeIn(const std::string& question, std::string_view take, std::string_view keep) override {
        QMessageBox box(QMessageBox::Question, kTitle, qstr(question), QMessageBox::NoButton, parent_);
        box.setTextFormat(Qt::PlainText);
        QPushButton* takeButton = box.addButton(qstr(std::string(take)), QMessageBox::AcceptRole);
        QPushButton* keepButton = box.addButton(qstr(std::string(keep)), QMessageBox::RejectRole);
        box.setDefaultButton(keepButton);
        box.setEscapeButton(keepButton);
        box.exec();
        return box.clickedButton() == takeButton;
    }
    std::optional<std::string> askName(const std::string& title, const std::string& prompt,
                                       const std::string& typed) override {
        const QString name = vext::askName(parent_, qstr(title), qstr(prompt), qstr(typed)).trimmed();
        if (name.isEmpty()) return std::nullopt;
        return name.toStdString();
    }
    void tell(const std::string& message, bool problem) override { vext::tell(parent_, message, problem); }

  private:
    QWidget* parent_;
};

} // namespace

ChildrenPage::ChildrenPage(Files& files, QWidget* parent) : QWidget(parent), files_(files), list_(files) {
    setObjectName(QStringLiteral("ChildrenPage"));
    auto* layout = new QVBoxLayout(this);
    auto* hint =
        new QLabel(QStringLiteral("Когда в списке есть дети, игра показывает их вместо девочки и мальчика: "
                                  "каждый выбирает свою картинку; девочка и мальчик, которые уже играли, "
                                  "остаются после детей, если их не взяли в класс. Изменения записываются "
                                  "сразу. Имена остаются на этом компьютере."),
                   this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    view_ = new QListWidget(this);
    view_->setIconSize(QSize(kThumbnail, kThumbnail));
    QFont big = view_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    view_->setFont(big);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(view_, &QListWidget::itemDoubleClicked, this, [this] { renameChild(); });
    layout->addWidget(view_, 1);
    count_ = new QLabel(this);
    layout->addWidget(count_);

    struct ActionLook {
        Action action;
        QString label, hint;
        QKeySequence keys;
        void (ChildrenPage::*run)();
    };
    const ActionLook actions[] = {
        {Action::Add, QStringLiteral("Добавить…"), QStringLiteral("Добавить ребёнка в класс"),
         QKeySequence(Qt::CTRL | Qt::Key_N), &ChildrenPage::addChild},
        {Action::Rename, QStringLiteral("Переименовать…"),
         QStringLiteral("Изменить имя; файлы успехов переименуются вместе с ним"),
         QKeySequence(Qt::CTRL | Qt::Key_R), &ChildrenPage::renameChild},
        {Action::Picture, QStringLiteral("Другая картинка…"),
         QStringLiteral("Выбрать ребёнку другую картинку"), QKeySequence(Qt::CTRL | Qt::Key_K),
         &ChildrenPage::changePicture},
        {Action::Remove, QStringLiteral("Убрать…"),
         QStringLiteral("Убрать ребёнка из списка; его файлы переносятся в папку класс/прежние"),
         QKeySequence(Qt::Key_Delete), &ChildrenPage::removeChild},
        {Action::PutNames, QStringLiteral("Имена из файла…"),
         QStringLiteral("Добавить имена из текстового файла (по имени в строке, UTF-8 или Windows-1251)"),
         QKeySequence(Qt::CTRL | Qt::Key_L), &ChildrenPage::putNamesFromFile},
    };
    auto* row = new QHBoxLayout;
    for (const ActionLook& look : actions) {
        auto* button = new QPushButton(look.label, this);
        button->setToolTip(look.hint + QStringLiteral(" (") + look.keys.toString(QKeySequence::NativeText) +
                           QStringLiteral(")"));
        connect(button, &QPushButton::clicked, this, look.run);
        auto* keys = new QAction(this);
        keys->setShortcut(look.keys);
        keys->setShortcutContext(Qt::WidgetWithChildrenShortcut); // on this page only
        connect(keys, &QAction::triggered, this, look.run);
        addAction(keys);
        buttons_[look.action] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);
}

std::string ChildrenPage::load() {
    const std::string problem = list_.load();
    refresh();
    if (view_->count() > 0) view_->setCurrentRow(0);
    return problem;
}

void ChildrenPage::refresh() {
    const QString keep = selectedName();
    view_->clear();
    for (const Child& child : list_.children()) {
        auto* item =
            new QListWidgetItem(iconOf(list_.picture(child.picture), kThumbnail), qstr(child.name), view_);
        item->setData(Qt::UserRole, qstr(child.name));
    }
    count_->setText(
        QStringLiteral("Детей в классе: %1 из %2.").arg(list_.children().size()).arg(kMaxChildren));
    buttons_.at(Action::Add)->setEnabled(static_cast<int>(list_.children().size()) < kMaxChildren);
    selectName(keep);
}

QString ChildrenPage::selectedName() const {
    const QListWidgetItem* item = view_->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void ChildrenPage::selectName(const QString& name) {
    for (int i = 0; i < view_->count(); ++i)
        if (view_->item(i)->data(Qt::UserRole).toString() == name) {
            view_->setCurrentRow(i);
            view_->scrollToItem(view_->item(i));
        }
}

std::string ChildrenPage::selectedOrSay() {
    const QString name = selectedName();
    if (name.isEmpty()) tell(this, "Сначала выберите ребёнка в списке.", false);
    return name.toStdString();
}

bool ChildrenPage::report(const Outcome& outcome) {
    if (outcome.status == Outcome::Refused)
        tell(this, outcome.message, true);
    else if (!outcome.message.empty())
        tell(this, outcome.message, false);
    refresh();
    return outcome.done();
}

void ChildrenPage::addChild() {
    // Asked again with the typed name when refused, so that a mistyped letter costs no retyping.
    QString name;
    for (;;) {
        name =
            askName(this, QStringLiteral("Новый ребёнок"),
                    QStringLiteral("Имя (до %1 букв, как его узнает ребёнок):").arg(kChildNameLength), name)
                .trimmed();
        if (name.isEmpty()) return;
        const bool hadClass = list_.exists();
        const Outcome outcome = list_.add(name.toStdString());
        if (report(outcome)) {
            offerHomePlayers(hadClass);
            break;
        }
    }
    selectName(qstr(cleanName(name.toStdString())));
}

void ChildrenPage::renameChild() {
    const std::string name = selectedOrSay();
    if (name.empty()) return;
    const QString newName = askName(this, QStringLiteral("Другое имя"),
                                    QStringLiteral("Новое имя для «%1»:").arg(qstr(name)), qstr(name))
                                .trimmed();
    if (newName.isEmpty() || newName == qstr(name)) return;
    if (report(list_.rename(name, newName.toStdString()))) selectName(qstr(cleanName(newName.toStdString())));
}

void ChildrenPage::removeChild() {
    const std::string name = selectedOrSay();
    if (name.empty()) return;
    QMessageBox box(
        QMessageBox::Question, kTitle,
        QStringLiteral("Убрать «%1» из класса? Успехи и история не удаляются: они переносятся в папку %2.")
            .arg(qstr(name), qstr(files_.path(kFormerChildrenFolder))),
        QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("Убрать"), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() != yes) return;
    report(list_.remove(name));
}

void ChildrenPage::changePicture() {
    const std::string name = selectedOrSay();
    if (name.empty()) return;
    PictureChoiceDialog dialog(list_, name, this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen() == 0) return;
    report(list_.changePicture(name, dialog.chosen()));
    selectName(qstr(name));
}

void ChildrenPage::putNamesFromFile() {
    const QString title = QStringLiteral("Имена из текстового файла");
    const QString filter = QStringLiteral("Текст (*.txt *.TXT *.csv *.CSV);;Все файлы (*)");
    const QString folder = startFolders_.of(FileKind::Text);
    const QString path = chooseFile_ ? chooseFile_(title, filter, folder)
                                     : QFileDialog::getOpenFileName(this, title, folder, filter);
    startFolders_.took(FileKind::Text, path);
    if (path.isEmpty()) return;
    const bool hadClass = list_.exists();
    if (report(list_.putNamesFrom(path.toStdString()))) offerHomePlayers(hadClass);
}

void ChildrenPage::offerHomePlayers(bool hadClass) {
    HomePlayersBoxes boxes(this);
    vext::offerHomePlayers(hadClass, list_, files_, boxes);
    refresh();
}

} // namespace vext
