#include "core/cardfields.h"

#include <QHash>
#include <QTest>

// The card's fields written once: the section, the record and the empty card all
// walk the same table.
class TestCardFields : public QObject
{
    Q_OBJECT
private slots:
    void sectionKeys_inTheFilesOrder();
    void recordThroughWindow_comesBackTrimmed();
    void sectionThroughWindow_comesBackTrimmed();
    void emptyCard_showsEachFieldsEmptyText();
};

namespace {
// A window stand-in: texts by object name.
struct Window
{
    QHash<QString, QString> texts;
    CardFields::ReadText reader() const
    {
        return [this](const QString &name) { return texts.value(name); };
    }
    CardFields::WriteText writer()
    {
        return [this](const QString &name, const QString &text) { texts.insert(name, text); };
    }
};
} // namespace

void TestCardFields::sectionKeys_inTheFilesOrder()
{
    QStringList keys;
    for (const CardFields::Field &f : CardFields::sectionFields())
        keys << f.iniKey;
    QCOMPARE(keys, QStringList({"Cliente", "Ore Inizio", "Minuti Inizio", "Ore Fine", "Minuti Fine", "Totale Ore",
                                "Tariffa Oraria", "Costi Accessori", "Totale Dovuto", "Note", "Stato"}));
    QCOMPARE(RentalSection::keys(), keys);
}

void TestCardFields::recordThroughWindow_comesBackTrimmed()
{
    // Every record field gets a text of its own, padded with blanks.
    Window typed;
    for (const CardFields::Field &f : CardFields::recordFields())
        typed.texts.insert(f.objectName, QStringLiteral("  %1 ").arg(f.objectName));
    const TRecordScheda record = CardFields::recordFrom(typed.reader());
    QCOMPARE(record.Cliente, QStringLiteral("txtCliente"));
    QCOMPARE(record.Data, QStringLiteral("txtData"));
    QCOMPARE(record.Totale, QStringLiteral("txtTotale"));
    QCOMPARE(record.Bene, QString()); // the item is the window's own
    QVERIFY(!CardFields::recordFields().isEmpty());

    Window shown;
    CardFields::showRecord(record, shown.writer());
    QCOMPARE(shown.texts.size(), 11); // the date and the ten rental fields
    QVERIFY(!shown.texts.contains("txtDisponibile")); // the record keeps no state
    for (auto it = shown.texts.cbegin(); it != shown.texts.cend(); ++it)
        QCOMPARE(it.value(), it.key());
}

void TestCardFields::sectionThroughWindow_comesBackTrimmed()
{
    RentalSection values = RentalSection::freeValues();
    values.Cliente = QStringLiteral("Verdi");
    values.Stato = RentalSection::Occupied;
    Window window;
    CardFields::showSection(values, window.writer());
    QCOMPARE(window.texts.value("txtDisponibile"), QStringLiteral("OCCUPATO"));
    QVERIFY(!window.texts.contains("txtData")); // the section keeps no date
    window.texts["txtNote"] = QStringLiteral(" nota ");
    values.Note = QStringLiteral("nota");
    QCOMPARE(CardFields::sectionFrom(window.reader()), values);
}

void TestCardFields::emptyCard_showsEachFieldsEmptyText()
{
    Window window;
    CardFields::showEmpty(window.writer());
    QCOMPARE(window.texts.value("txtCliente"), QString());
    QCOMPARE(window.texts.value("txtOreInizio"), QStringLiteral("00"));
    QCOMPARE(window.texts.value("txtTotOre"), QStringLiteral("0"));
    QCOMPARE(window.texts.value("txtTotale"), QStringLiteral("0,00"));
    QCOMPARE(window.texts.value("txtDisponibile"), QStringLiteral("LIBERO"));
    QVERIFY(!window.texts.contains("txtData"));
}

QTEST_MAIN(TestCardFields)
#include "tst_cardfields.moc"
