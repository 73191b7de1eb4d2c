/*
 * Tests the start menu's help, about and credits windows: their texts, sizes, focus order and
 * links, and whether a closed window is freed. Each test starts from a fresh StartedProgram, made
 * in init and destroyed in cleanup, so the program folder, the window set and the recorders of
 * messages and opened URLs all begin empty. Windows that frmAvvio opens modally are checked inside
 * whileOpen handlers, which are set up before the click that opens them. The other windows are
 * built directly with frmAvvio as parent, and their links are judged by the URLs the recording
 * opener collects.
 */
#include "app/TfrmAvvio.h"
#include "platform/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "app/makercontact.h"
#include "platform/appearance.h"
#include "core/programfolder.h"
#include "platform/textlink.h"
#include "startupfixture.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

class TestHelpWindows : public QObject
{
    Q_OBJECT
private slots:
    // Appearance is set up once for the whole run; the program is rebuilt before each test and
    // torn down after it, so no recorded URL or message carries over.
    void initTestCase() { Appearance::init(); }
    void init() { m_program.reset(new StartedProgram); }
    void cleanup() { m_program.reset(); }

    void startMenuHelp_showsTitleAnd18Paragraphs_readOnly();
    void help_showsWhatEachCallerGives();
    void dialogs_openWithChiudiFocused_data();
    void dialogs_openWithChiudiFocused();
    void helpLink_opensManualBesideProgram_data();
    void helpLink_opensManualBesideProgram();
    void helpLink_desktopCannotOpen_saysWhereTheManualIs();
    void links_turnOrangeWhileHeld_blueOnRelease();
    void aboutLink_startsMailWithExactSubjectAndBody();
    void creditsLinkAndSiteBar_openMakersWebSite();
    void aboutAndCredits_openModallyFromStartMenu_freshEachTime();
    void manual_isBuiltBesideProgram();

private:
    QScopedPointer<StartedProgram> m_program;
};

void TestHelpWindows::startMenuHelp_showsTitleAnd18Paragraphs_readOnly()
{
    frmAvvio->show();
    QString title;
    QString text;
    bool readOnly = false;
    bool seen = false;
    // The checks run inside the handler while the help window is open, and the window is closed
    // with btnChiudi there. After the click returns, only the copied values are left to compare.
    whileOpen<TfrmGuida>(frmAvvio, seen, [&](TfrmGuida *help) {
        title = part<QLabel>(help, "lblTitolo")->text();
        auto *memo = part<QPlainTextEdit>(help, "txtGuida");
        text = memo->toPlainText();
        readOnly = memo->isReadOnly();
        QTest::mouseClick(part<QPushButton>(help, "btnChiudi"), Qt::LeftButton);
    });
    QTest::mouseClick(part<ClickablePicture>(frmAvvio, "imgGuida"), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Uno sguardo a Vizudoda Bagnolux."));
    QVERIFY(readOnly);
    // joinParagraphs separates paragraphs with CR LF pairs, but the memo gives them back as plain
    // line feeds (see help_showsWhatEachCallerGives), so splitting on a blank line yields the
    // paragraphs.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 18);
    // No paragraph may be empty or hold a single line break. So the count of 18 means exactly 17
    // blank-line separators and no stray breaks inside a paragraph.
    for (const QString &paragraph : paragraphs)
        QVERIFY(!paragraph.isEmpty() && !paragraph.contains(QLatin1Char('\n')));
    QVERIFY(paragraphs.first().startsWith(QStringLiteral("Vizudoda Bagnolux è un software rivolto")));
    // Index 15 is the sixteenth paragraph, the one that gives the shipped password.
    QVERIFY(paragraphs.at(15).endsWith(
        QStringLiteral("bisogna utilizzare la parola chiave \"ventodiponente\" (scritta senza le virgolette).")));
    QVERIFY(paragraphs.last().endsWith(QStringLiteral("tempi di apprendimento praticamente nulli.")));
    // The caller frees the window when it closes.
    QVERIFY(!frmAvvio->findChild<TfrmGuida *>());
}

void TestHelpWindows::help_showsWhatEachCallerGives()
{
    // Two windows that are alive at once each keep the title and text their own setHelp gave them.
    TfrmGuida first(frmAvvio);
    first.setHelp(QStringLiteral("Primo."), TfrmGuida::joinParagraphs({"Uno.", "Due.", "Tre."}));
    TfrmGuida second(frmAvvio);
    second.setHelp(QStringLiteral("Secondo."), TfrmGuida::joinParagraphs({"Solo."}));
    // The three-paragraph text comes back with the CR LF pairs turned into line feeds.
    QCOMPARE(TfrmGuida::joinParagraphs({"Uno.", "Due."}), QStringLiteral("Uno.\r\n\r\nDue."));
    QCOMPARE(part<QPlainTextEdit>(&first, "txtGuida")->toPlainText(), QStringLiteral("Uno.\n\nDue.\n\nTre."));
    QCOMPARE(part<QLabel>(&first, "lblTitolo")->text(), QStringLiteral("Primo."));
    QCOMPARE(part<QPlainTextEdit>(&second, "txtGuida")->toPlainText(), QStringLiteral("Solo."));
    QCOMPARE(first.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
    QCOMPARE(first.size(), QSize(670, 572));
}

void TestHelpWindows::dialogs_openWithChiudiFocused_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("help") << "imgGuida";
    QTest::newRow("about") << "imgInfo";
    QTest::newRow("credits") << "imgCopyright";
}

// "Chiudi" is first in each window's tab order; in the help window the text comes
// next and Tab leads back to "Chiudi".
void TestHelpWindows::dialogs_openWithChiudiFocused()
{
    QFETCH(QString, picture);
    frmAvvio->show();
    QString first;
    QString afterTab;
    QString afterTwoTabs;
    bool seen = false;
    const auto focusName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    whileOpen<QDialog>(frmAvvio, seen, [&](QDialog *dialog) {
        // If the dialog never becomes active, the handler returns without reading focus, and the
        // empty name fails the comparison after the click.
        if (!QTest::qWaitForWindowActive(dialog))
            return;
        first = focusName();
        // Tab is sent only when some widget has focus; each step records the name of the widget
        // that holds focus next.
        if (!first.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        afterTab = focusName();
        if (!afterTab.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        afterTwoTabs = focusName();
        QTest::mouseClick(part<QPushButton>(dialog, "btnChiudi"), Qt::LeftButton);
    });
    QTest::mouseClick(part<ClickablePicture>(frmAvvio, qPrintable(picture)), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(first, QStringLiteral("btnChiudi"));
    // Only the help window's order past the first widget is checked: from btnChiudi, Tab goes to
    // the text and then back to btnChiudi.
    if (picture == QLatin1String("imgGuida")) {
        QCOMPARE(afterTab, QStringLiteral("txtGuida"));
        QCOMPARE(afterTwoTabs, QStringLiteral("btnChiudi"));
    }
}

// The folder names hold blanks, quotes, a dollar sign, backquotes and a percent sign. The manual's
// path must reach the opener as a local file URL whose path is unchanged.
void TestHelpWindows::helpLink_opensManualBesideProgram_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::newRow("plain") << "Bagnolux";
    QTest::newRow("blanks") << "Programmi di spiaggia/Bagno Lux";
    QTest::newRow("quote, dollar, backquote") << "Bagno \"Lux\" $HOME `ls` 50%";
}

void TestHelpWindows::helpLink_opensManualBesideProgram()
{
    QFETCH(QString, folderName);
    QTemporaryDir root;
    const QString folder = root.filePath(folderName);
    QVERIFY(QDir().mkpath(folder));
    // The program folder points at the temporary folder. It is reset before the checks, because a
    // failing QCOMPARE leaves the function early.
    ProgramFolder::setPathForTesting(folder);
    const QString manual = QDir(folder).filePath(QStringLiteral("Guida.pdf"));

    TfrmGuida help(frmAvvio);
    // Both the link text and the PDF picture open the manual, so two identical URLs are expected.
    QTest::mouseClick(part<TextLink>(&help, "lnkWeb"), Qt::LeftButton);
    QTest::mouseClick(part<ClickablePicture>(&help, "imgPDF"), Qt::LeftButton);
    ProgramFolder::resetPath();

    const QList<QUrl> &opened = m_program->opener.opened;
    QCOMPARE(opened.size(), 2);
    for (const QUrl &url : opened) {
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), manual);
    }
}

void TestHelpWindows::helpLink_desktopCannotOpen_saysWhereTheManualIs()
{
    // The recording opener now reports failure. The URL is still recorded once, and exactly one
    // warning names the manual's full path in the program folder.
    m_program->opener.opens = false;
    TfrmGuida help(frmAvvio);
    QTest::mouseClick(part<TextLink>(&help, "lnkWeb"), Qt::LeftButton);
    QCOMPARE(m_program->opener.opened.size(), 1);
    QCOMPARE(m_program->messages.shown.size(), 1);
    QCOMPARE(m_program->messages.lastType(), Messages::Type::Warning);
    QCOMPARE(m_program->messages.lastText(),
             QStringLiteral("Attenzione: il sistema non è riuscito ad aprire il file con il programma associato.\r\n\r\n"
                            "Il file si trova in %1: aprirlo a mano.")
                 .arg(m_program->folder.file(QStringLiteral("Guida.pdf"))));
}

void TestHelpWindows::links_turnOrangeWhileHeld_blueOnRelease()
{
    const QColor blue(0x00, 0x00, 0x8B);
    const QColor orange(0xFF, 0xA5, 0x00);
    TfrmGuida help(frmAvvio);
    TfrmInfo info(frmAvvio);
    TfrmSplash credits(frmAvvio);
    // Each window pairs its lnkWeb text with a picture; pressing either one colours the text.
    const QList<QPair<QWidget *, const char *>> links = {{&help, "imgPDF"}, {&info, "imgEmail"}, {&credits, "imgWeb"}};
    // For each pair the link starts blue and underlined. It turns orange while the picture or the
    // text is held, and goes back to blue on release, even when the picture is released outside
    // it.
    for (const auto &[window, iconName] : links) {
        auto *link = part<TextLink>(window, "lnkWeb");
        auto *icon = part<ClickablePicture>(window, iconName);
        QVERIFY(link && icon);
        QCOMPARE(link->currentColour(), blue);
        QVERIFY(link->font().underline());
        QTest::mousePress(icon, Qt::LeftButton);
        QCOMPARE(link->currentColour(), orange);
        QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(-5, -5)); // released elsewhere
        QCOMPARE(link->currentColour(), blue);
        QTest::mousePress(link, Qt::LeftButton);
        QCOMPARE(link->currentColour(), orange);
        QTest::mouseRelease(link, Qt::LeftButton);
        QCOMPARE(link->currentColour(), blue);
    }
}

void TestHelpWindows::aboutLink_startsMailWithExactSubjectAndBody()
{
    TfrmInfo info(frmAvvio);
    QCOMPARE(info.windowTitle(), QStringLiteral(" Informazioni su Vizudoda Bagnolux"));
    // The link shows the maker's mail address as it stands in MakerContact.
    QCOMPARE(part<TextLink>(&info, "lnkWeb")->text(), MakerContact::EmailAddress);
    QTest::mouseClick(part<TextLink>(&info, "lnkWeb"), Qt::LeftButton);
    QTest::mouseClick(part<ClickablePicture>(&info, "imgEmail"), Qt::LeftButton);

    // The text and the picture open the same mailto URL, once each.
    QCOMPARE(m_program->opener.opened.size(), 2);
    const QUrl mail = m_program->opener.opened.first();
    QCOMPARE(m_program->opener.opened.last(), mail);
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), MakerContact::EmailAddress);
    // Subject and body are compared after full decoding, so their exact wording is checked
    // whatever encoding the URL uses.
    const QUrlQuery query(mail);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Software Vizudoda Bagnolux"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
    // In the encoded URL no blank or quote is left raw, and the blanks of the subject appear as
    // %20.
    const QByteArray encoded = mail.toEncoded();
    QVERIFY(!encoded.contains(' '));
    QVERIFY(!encoded.contains('"'));
    QVERIFY(encoded.contains("Software%20Vizudoda%20Bagnolux"));
}

void TestHelpWindows::creditsLinkAndSiteBar_openMakersWebSite()
{
    // The web address must be a valid https URL, since all three opened URLs are compared with it.
    const QUrl site(MakerContact::WebAddress);
    QVERIFY(site.isValid());
    QCOMPARE(site.scheme(), QStringLiteral("https"));
    TfrmSplash credits(frmAvvio);
    QVERIFY(credits.windowTitle().contains(QStringLiteral("Vizudoda Bagnolux")));
    QCOMPARE(part<TextLink>(&credits, "lnkWeb")->text(), MakerContact::WebText);
    // Three opens are expected: the credits text, the credits picture and the start menu's
    // imgSito, all with the same site URL.
    QTest::mouseClick(part<TextLink>(&credits, "lnkWeb"), Qt::LeftButton);
    QTest::mouseClick(part<ClickablePicture>(&credits, "imgWeb"), Qt::LeftButton);
    frmAvvio->show();
    QTest::mouseClick(part<ClickablePicture>(frmAvvio, "imgSito"), Qt::LeftButton);
    QCOMPARE(m_program->opener.opened, QList<QUrl>({site, site, site}));
}

void TestHelpWindows::aboutAndCredits_openModallyFromStartMenu_freshEachTime()
{
    frmAvvio->show();
    // Two rounds show that every click opens a new window at the same size. Once closed, the
    // window is no longer a child of frmAvvio.
    for (int round = 0; round < 2; ++round) {
        bool seenInfo = false;
        whileOpen<TfrmInfo>(frmAvvio, seenInfo, [](TfrmInfo *info) {
            QCOMPARE(info->size(), QSize(473, 579));
            QTest::mouseClick(part<QPushButton>(info, "btnChiudi"), Qt::LeftButton);
        });
        QTest::mouseClick(part<ClickablePicture>(frmAvvio, "imgInfo"), Qt::LeftButton);
        QVERIFY(seenInfo);
        QVERIFY(!frmAvvio->findChild<TfrmInfo *>());

        bool seenCredits = false;
        whileOpen<TfrmSplash>(frmAvvio, seenCredits, [](TfrmSplash *credits) {
            QCOMPARE(credits->size(), QSize(661, 473));
            QTest::mouseClick(part<QPushButton>(credits, "btnChiudi"), Qt::LeftButton);
        });
        QTest::mouseClick(part<ClickablePicture>(frmAvvio, "imgCopyright"), Qt::LeftButton);
        QVERIFY(seenCredits);
        QVERIFY(!frmAvvio->findChild<TfrmSplash *>());
    }
    // The start menu stays visible throughout, and closing these windows opens no URL.
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(m_program->opener.opened.isEmpty());
}

void TestHelpWindows::manual_isBuiltBesideProgram()
{
    // The manual is looked for in the program's build folder, not in the temporary program folder.
    const QString manual = QStringLiteral(BAGNOLUX_PROGRAM_DIR "/Guida.pdf");
    QVERIFY(QFile::exists(manual));
    // At least three pages, and each listed topic, must be present in the extracted text; a
    // missing topic is named in the failure message.
    QVERIFY(PdfText::pageCount(manual) >= 3);
    const QString text = PdfText::text(manual);
    for (const char *topic : {"Accesso al programma", "ventodiponente", "Scheda Noleggio", "Stampa",
                              "Termina noleggio", "archivio", "Riepiloghi", "Cambiare la password"})
        QVERIFY2(text.contains(QString::fromUtf8(topic)), topic);
}

QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
