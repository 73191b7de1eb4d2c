#pragma once

// What the card and board tests share: the four umbrella boards as the window set
// creates them (their globals set, so the cards find them), the start menu, a fresh
// program folder, a stopped clock and the recorded messages.

#include "app/TfrmAvvio.h"
#include "app/windowset.h"
#include "boards/TfrmGruppo_A.h"
#include "boards/TfrmGruppo_B.h"
#include "boards/TfrmGruppo_C.h"
#include "boards/TfrmGruppo_D.h"
#include "core/inifile.h"
#include "rental/rentalcard.h"
#include "core/rentalsection.h"
#include "tests/support/components.h"
#include "tests/support/doubles.h"
#include "tests/support/modal.h"
#include "tests/support/tempprogramfolder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

inline void type(QWidget *root, const QString &name, const QString &text)
{
    auto *edit = part<QLineEdit>(root, name);
    edit->setText(text);
}

class Harness
{
public:
    Harness()
    {
        frmAvvio = new TfrmAvvio;
        frmGruppo_A = new TfrmGruppo_A;
        frmGruppo_B = new TfrmGruppo_B;
        frmGruppo_C = new TfrmGruppo_C;
        frmGruppo_D = new TfrmGruppo_D;
        WindowSet::wire();
    }
    ~Harness()
    {
        delete frmGruppo_D;
        delete frmGruppo_C;
        delete frmGruppo_B;
        delete frmGruppo_A;
        delete frmAvvio;
        frmGruppo_A = nullptr;
        frmGruppo_B = nullptr;
        frmGruppo_C = nullptr;
        frmGruppo_D = nullptr;
        frmAvvio = nullptr;
    }

    // The card of item n, handed over exactly as a click hands it, shown without
    // a modal loop so the test can drive it.
    static std::unique_ptr<RentalCard> openCard(RentalBoard *board, int n)
    {
        std::unique_ptr<RentalCard> card = board->prepareCard(n);
        card->show();
        return card;
    }

    IniFile ini() const { return IniFile::load(RentalFile::path()); }
    RentalSection section(int n) const
    {
        return RentalSection::read(ini(), QStringLiteral("Noleggio Ombrellone %1").arg(n));
    }
    void rent(int n, const QString &customer = QStringLiteral("Rossi")) const
    {
        RentalSection values = RentalSection::freeValues();
        values.Cliente = customer;
        values.OreInizio = QStringLiteral("09");
        values.Tariffa = QStringLiteral("5,00");
        values.Stato = RentalSection::Occupied;
        RentalFile::saveSection(QStringLiteral("Noleggio Ombrellone %1").arg(n), values);
    }

    TempProgramFolder folder;
    ScopedClock clock{QDate(2024, 7, 15), QTime(9, 5)};
    RecordingMessages messages;
};
