#pragma once
// The «Дети» page of the grown-ups' window: the class list with each child's picture, and the
// buttons the core describes. The core's ChildrenPresenter holds every dialogue and word of the
// page; this page draws what it is told, asks what it is asked, and hands every event on.
#include "children_presenter.h"
#include "start_folders.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class QLabel;
class QListWidget;
class QPushButton;

namespace vext {

class ChildrenPage : public QWidget, private ChildrenPageView {
    Q_OBJECT
  public:
    using Action = ChildrenAction;

    explicit ChildrenPage(Files& files, QWidget* parent = nullptr);

    // Reads the class list; empty when read, otherwise the message to show once the window is up.
    std::string load();

    // Asks for a file to open, as WordsWindow::ChooseFile; tests put their own answer in its place.
    using ChooseFile =
        std::function<QString(const QString& title, const QString& filter, const QString& folder)>;
    void setChooseFile(ChooseFile choose) { chooseFile_ = std::move(choose); }

    // The selected child's name, empty when none is.
    QString selectedName() const;
    void selectName(const QString& name);

    // The actions, as the buttons run them (on the selected child where they need one).
    void addChild() { run(Action::Add); }
    void renameChild() { run(Action::Rename); }
    void removeChild() { run(Action::Remove); }
    void changePicture() { run(Action::Picture); }
    void putNamesFromFile() { run(Action::PutNames); }

    // For tests.
    const ClassList& classList() const { return presenter_.classList(); }
    QListWidget* list() const { return view_; }
    QPushButton* button(Action action) const { return buttons_.at(action); }

  private:
    void run(Action action);

    // What the presenter asks of the page.
    std::string chooseFile(const std::string& title, FileKind kind, const FileFilter& filter) override;
    bool choose(const std::string& question, std::string_view change, std::string_view keep) override;
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override;
    int choosePicture(const std::string& title, const std::string& prompt, const std::vector<int>& offered,
                      int current) override;
    void tell(const std::string& text, Tone tone) override;
    void showChildren(const std::vector<ChildRow>& rows, const std::string& countLine) override;
    void selectChild(const std::string& name) override;
    void enable(Action action, bool on) override;

    ChildrenPresenter presenter_;
    QListWidget* view_ = nullptr;
    QLabel* count_ = nullptr;
    std::map<Action, QPushButton*> buttons_;
    ChooseFile chooseFile_;
    StartFolders startFolders_;
};

} // namespace vext
