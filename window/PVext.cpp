// The program's entry on Linux: what Qt does for the program both editions run (program/program.h):
// the boxes, the browser, the game's window and the grown-ups' window, and their message loop.
#include "box_words.h"
#include "command_line.h"
#include "dialogs.h"
#include "disk_files.h"
#include "game_form.h"
#include "program.h"
#include "running_game.h"
#include "words_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The file dialog's few words that Qt's Russian translation of this version lacks (it has them under
// a context Qt no longer asks for): without them a folder's type reads «Folder».
class MissingQtTexts final : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override {
        (void)disambiguation;
        (void)n;
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileSystemModel") != 0)
            return {};
        static const std::pair<const char*, std::string_view> kTexts[] = {
            {"Folder", vext::box_words::kFolder},
            {"File Folder", vext::box_words::kFolder},
            {"Drive", vext::box_words::kDrive},
            {"File", vext::box_words::kFile}};
        for (const auto& [english, russian] : kTexts)
            if (qstrcmp(source, english) == 0) return vext::qstr(russian);
        return {};
    }
};

class GameWindow final : public vext::GameWindow {
  public:
    vext::View& view() override { return form_.view(); }
    vext::Speech& speech() override { return form_.speech(); }
    void attach(vext::GameEvents& game) override { form_.attach(game); }
    std::vector<std::string> unreadBuiltInPictures() const override { return form_.unreadBuiltInPictures(); }
    void showOnScreen() override { form_.showOnScreen(); }
    void answerSecondStarts(const std::string& key) override {
        vext::answerSecondStarts(form_, vext::qstr(key));
    }
    int run() override { return QApplication::exec(); }

  private:
    vext::GameForm form_;
};

class QtToolkit final : public vext::Toolkit {
  public:
    QtToolkit(int& argc, char** argv) : argc_(argc), argv_(argv) {}

    bool hasConsole() const override { return true; }
    // A desktop to open a browser and show a box on; without one, the terminal is all there is.
    bool hasDesktop() const override {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
            if (const char* value = std::getenv(name); value && *value) return true;
        return false;
    }
    bool russianSystem() const override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* value = std::getenv(name); value && *value) return vext::russianLocale(value);
        return false;
    }
    void showBox(vext::BoxKind kind, const std::string& text) override {
        application();
        const QMessageBox::Icon icon = kind == vext::BoxKind::Error     ? QMessageBox::Critical
                                       : kind == vext::BoxKind::Warning ? QMessageBox::Warning
                                                                        : QMessageBox::Information;
        // «ОК», as in the game's other boxes, whatever the system's language.
        QMessageBox box(icon, vext::qstr(vext::form::kCaption), vext::qstr(text), QMessageBox::NoButton);
        box.addButton(vext::qstr(vext::box_words::kOk), QMessageBox::AcceptRole);
        box.setTextFormat(Qt::PlainText); // a word or a file name is never taken for markup
        box.exec();
    }
    bool openInBrowser(const std::string& path) override {
        application();
        return QDesktopServices::openUrl(QUrl::fromLocalFile(vext::qstr(path)));
    }
    std::filesystem::path userCacheFolder() const override {
        // $XDG_CACHE_HOME, else ~/.cache; the game's own folder in it is the program's to name.
        return vext::DiskFiles::fromUtf8(
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString());
    }
    int runWordsWindow(vext::Files& files, bool gameRunning) override {
        // Its first frame is text: the system's font configuration and caches are read in a worker
        // thread while Qt connects to the display (fontconfig is safe to start from any thread; Qt
        // finds it started).
        std::thread fontConfig([] { FcInit(); });
        // The file dialog writes its dates by the system's locale: Russian ones, whatever the
        // system's language (Qt has its own calendars; the system needs no Russian locale).
        qputenv("LC_TIME", "ru_RU.UTF-8");
        application();
        fontConfig.join();
        // Qt's own dialogs (the file dialog, the input boxes' buttons) in Russian, where Qt's
        // translations are installed (Debian: qt6-translations-l10n, a recommended package).
        // The dialogs' dates, sizes and file types («18 дек.», «Изображение BMP») follow the default
        // locale, whatever the system's is.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QTranslator qtTexts;
        if (qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtTexts);
        MissingQtTexts missing; // installed last: asked first
        QApplication::installTranslator(&missing);
        vext::WordsWindow window(files);
        window.load();
        window.show();
        // Said once the window is there to be seen behind the box.
        QTimer::singleShot(0, &window, [&window, gameRunning] { window.tellProblemsAtOpening(gameRunning); });
        return QApplication::exec();
    }
    bool bringRunningGameForward(const std::string& key) override {
        application();
        return vext::bringRunningGameForward(vext::qstr(key));
    }
    std::unique_ptr<vext::GameWindow> makeGameWindow() override {
        application();
        return std::make_unique<GameWindow>();
    }

  private:
    // Made when first needed: the help, the version and a report without a desktop start no Qt
    // platform at all.
    void application() {
        if (app_) return;
        app_.emplace(argc_, argv_);
        QApplication::setApplicationName(vext::qstr(vext::form::kCaption));
    }

    int& argc_;
    char** argv_;
    std::optional<QApplication> app_;
};

} // namespace

int main(int argc, char** argv) {
    QtToolkit toolkit(argc, argv);
    const std::string name = std::filesystem::path(argc > 0 ? argv[0] : "PVext").filename().string();
    return vext::runProgram(toolkit, {std::vector<std::string>(argv + std::min(argc, 1), argv + argc), name,
                                      vext::DiskFiles::gameFolder()});
}
