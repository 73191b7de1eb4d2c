#pragma once

#include <QList>
#include <QString>

// What tells the rented kinds apart. Boards, cards and prints are one design each;
// a kind (or umbrella group) is one row of this table, never a copy of code.
struct RentalKind
{
    enum class Id { UmbrellaA, UmbrellaB, UmbrellaC, UmbrellaD, Canoe, PedalBoat, JetSki };

    Id id;
    int firstNumber;
    int lastNumber;

    QString sectionWord;     // "Noleggio Ombrellone " — INI section, then n
    QString itemText;        // "Ombrellone n. " — archive item text, then n
    QString statusText;      // board status line over item n, then n and "."
    QString boardCaption;
    QString cardCaption;
    QString printCaption;
    QString boardHint;       // lblTitolo01 of the board
    QString cardHint02;      // lblInfo02 of the card
    QString cardHint03;      // lblInfo03 of the card

    QString componentWord;   // "Ombrellone": imgOmbrellone07, txtNumOmbrellone, ...
    QString itemAreaName;    // the board's white item area: shpSezOmbrelloni, ...
    QString boardClass;      // TfrmGruppo_A
    QString boardInstance;   // frmGruppo_A
    QString cardClass;       // TfrmSchedaOmbrellone
    QString printClass;      // TfrmStampaOmb
    QString pictureWord;     // file stem of the kind's pictures: "ombrellone", "canoa", ...

    int numberFontSize;      // the card's red number label, in points
    int logoBoxRight;        // right edge of the printed logo box, page units

    bool contains(int n) const { return n >= firstNumber && n <= lastNumber; }
    // "Noleggio Ombrellone 7" — no leading zeros.
    QString sectionName(int n) const;
    // "Ombrellone n. 7"
    QString archiveItem(int n) const;
    // "BENE NOLEGGIATO:  Ombrellone n. 7" (two blanks after the colon)
    QString printedItemLine(int n) const;
    // "Registra il noleggio o la riconsegna dell'ombrellone n. 7."
    QString statusFor(int n) const;
    // The number as component names carry it: "07", "51", "100".
    static QString componentNumber(int n);

    static const RentalKind &get(Id id);
    static const QList<RentalKind> &all();
};

// The item line that both copies of a printed card carry, before the item text.
inline constexpr char PrintedItemPrefix[] = "BENE NOLEGGIATO:  ";
