#pragma once
// The «Дети» page of the grown-ups' window: the class list with each child's picture, and buttons
// that hand every change to the core's ClassList (done on the disk at once). Nothing here decides a
// rule; the page shows, asks and passes answers on.
#include "class_list.h"
#include "start_folders.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class QLabel;
class QListWidget;
class QPushButton;

namespace vext {

class ChildrenPage : public QWidget {
    Q_OBJECT
  public:
    enum class Action { Add, Rename, Remove, Picture, PutNames };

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
    void addChild();
    void renameChild();
    void removeChild();
    void changePicture();
    void putNamesFromFile();

    // For tests.
    const ClassList& classList() const { return list_; }
    QListWidget* list() const { return view_; }
    QPushButton* button(Action action) const { return buttons_.at(action); }

  private:
    void refresh();
    // Shows the outcome: its message when there is one, a warning when refused; true when done.
    bool report(const Outcome& outcome);
    std::string selectedOrSay();
    // After children were put in: when that made the class, the girl and the boy who have played
    // here are offered for it (the core's script, drawn in standard boxes).
    void offerHomePlayers(bool hadClass);

    Files& files_;
    ClassList list_;
    QListWidget* view_ = nullptr;
    QLabel* count_ = nullptr;
    std::map<Action, QPushButton*> buttons_;
    ChooseFile chooseFile_;
    StartFolders startFolders_;
};

} // namespace vext
