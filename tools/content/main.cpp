// make_content: makes the game's content pack, or puts a parent's or teacher's own word with its
// picture into a game folder.
//
//   make_content generate FOLDER
//   make_content add [--folder FOLDER] [--number N] PICTURE WORD
#include "headless_setup.h"
#include "pack.h"
#include "teacher.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    const vext::HeadlessSetup headless; // drawing needs no screen
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes the content of \"Быстрое чтение\".\n\n"
        "  generate FOLDER          write the bundled pack (word list, pictures, cover, sounds)\n"
        "  add PICTURE WORD         put your own word with its picture (PNG or JPEG) into a\n"
        "                           game folder: the picture becomes subjects/WORD.bmp and the\n"
        "                           word goes into Word116.str"));
    parser.addHelpOption();
    const QCommandLineOption folderOption(
        {QStringLiteral("f"), QStringLiteral("folder")},
        QStringLiteral("The game folder for add (default: the current folder)."), QStringLiteral("FOLDER"),
        QStringLiteral("."));
    const QCommandLineOption numberOption(
        {QStringLiteral("n"), QStringLiteral("number")},
        QStringLiteral("For add: put the word in place of word number N (1-135; the game shows words 1-115: "
                       "1-39 at every level, 40-59 from level 2, 60-115 from level 3). Without it the word "
                       "goes after the last one."),
        QStringLiteral("N"));
    parser.addOption(folderOption);
    parser.addOption(numberOption);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("generate or add"));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    QString error;
    if (command == QLatin1String("generate") && args.size() == 2) {
        if (vext::content::writePack(args[1], out, &error)) return 0;
    } else if (command == QLatin1String("add") && args.size() == 3) {
        int number = 0;
        if (parser.isSet(numberOption)) {
            bool ok = false;
            number = parser.value(numberOption).toInt(&ok);
            if (!ok || number < 1) {
                err << "make_content: The word number must be a whole number from 1 to 135.\n";
                return 2;
            }
        }
        if (vext::content::addWord(parser.value(folderOption), args[1], args[2], number, out, &error))
            return 0;
    } else {
        err << "usage: make_content generate FOLDER\n"
               "       make_content add [--folder FOLDER] [--number N] PICTURE WORD\n"
               "(make_content --help says more)\n";
        return 2;
    }
    err << "make_content: " << error << '\n';
    return 1;
}
