// Lays out the user manual (Markdown text) as an A4 PDF.
//   bagnolux_makemanual <source.md> <output.pdf>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: bagnolux_makemanual <source.md> <output.pdf>\n";
        return 2;
    }
    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << args.at(1) << "\n";
        return 1;
    }
    const QString text = QString::fromUtf8(source.readAll());

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("h1 { color: #1F5FBF; } h2 { color: #1F5FBF; }"));
    document.setMarkdown(text);

    // Written beside the target first, so a half-written manual never replaces a whole one.
    const QString target = args.at(2);
    const QString partial = target + QStringLiteral(".part");
    {
        QPdfWriter writer(partial);
        writer.setTitle(QStringLiteral("Vizudoda Bagnolux - Guida all'utilizzo del software"));
        writer.setCreator(QStringLiteral("Vizudoda Bagnolux"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        document.print(&writer);
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QTextStream(stderr) << "cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
