#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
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

    // Header of the board and of the card: where the kind's pictures sit (x, y on
    // the container panel, width x height). The defaults are the umbrellas'; a
    // kind whose pictures have other sizes sets its own. Pictures themselves are
    // found by pictureWord: ":/pictures/board-item-<word>.svg" (the item icon the
    // board paints its numbers onto), "board-icona-<word>.svg", "board-titolo-<word>.svg",
    // "card-icona-<word>.svg", "card-titnum-<word>.svg".
    QRect boardIcon{28, 20, 96, 73};
    QRect boardTitle{143, 30, 259, 16};
    QPoint boardHint01{142, 52};
    QPoint boardHint02{142, 70};
    QRect cardTitleBox{9, 8, 328, 74};
    QRect cardIcon{20, 18, 56, 54};
    QRect cardTitle{96, 35, 217, 26};
    QRect cardNumberBox{344, 8, 289, 74};
    QRect cardNumberCaption{356, 34, 205, 22};
    QPoint cardNumberLabel{565, 28};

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
