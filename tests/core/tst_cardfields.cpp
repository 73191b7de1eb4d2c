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
    TRecordScheda record;
    record.Data = QStringLiteral("15/07/2024");
    record.Cliente = QStringLiteral("Rossi");
    record.OreInizio = QStringLiteral("09");
    record.MinInizio = QStringLiteral("05");
    record.OreFine = QStringLiteral("11");
    record.MinFine = QStringLiteral("45");
    record.TotOre = QStringLiteral("2,6667");
    record.Tariffa = QStringLiteral("4,00");
    record.Accessori = QStringLiteral("1,50");
    record.Totale = QStringLiteral("12,17");
    record.Note = QStringLiteral("lettino");
    Window window;
    CardFields::showRecord(record, window.writer());
    QCOMPARE(window.texts.value("txtCliente"), QStringLiteral("Rossi"));
    QCOMPARE(window.texts.value("txtData"), QStringLiteral("15/07/2024"));
    QVERIFY(!window.texts.contains("txtDisponibile")); // the record keeps no state
    window.texts["txtCliente"] = QStringLiteral("  Rossi ");
    QCOMPARE(CardFields::recordFrom(window.reader()), record); // Bene is the window's own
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
