#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// What tells the rented kinds apart. Boards, cards and prints are one design each;
// a kind (or umbrella group) is one row of this table, never a copy of code: the
// windows read their texts, pictures, places and sizes from the row and never ask
// which kind they show. Adding a kind is a new row, its pictures and a thin class
// per window.
struct RentalKind
{
    enum class Id { UmbrellaA, UmbrellaB, UmbrellaC, UmbrellaD, Canoe, PedalBoat, JetSki };
    // Where the board paints an item's number beside its picture.
    enum class Side { Left, Right };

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

    int numberFontSize;      // the card's red number label, in pixels
    int logoBoxRight;        // right edge of the printed logo box, page units

    // The board's header: its icon and title pictures and where they sit on the
    // container panel, and where the two hint lines start.
    QString boardIconPicture;
    QRect boardIcon;
    QString boardTitlePicture;
    QRect boardTitle;
    QPoint boardHint01;
    QPoint boardHint02;
    // The base picture of every item icon, drawn this wide on the 74 x 42 icon; the
    // board paints the number beside it, in this colour (0xRRGGBB), on this side.
    QString boardItemPicture;
    int boardItemWidth = 40;
    unsigned boardNumberRgb;
    Side boardNumberSide;

    // The card's header (title box, icon, title, number box, its caption picture,
    // the number label's corner) and the tall picture at its left side.
    QRect cardTitleBox;
    QString cardIconPicture;
    QRect cardIcon;
    QRect cardTitle;
    QRect cardNumberBox;
    QString cardNumberCaptionPicture;
    QRect cardNumberCaption;
    QPoint cardNumberLabel;
    QString cardSidePicture;
    QRect cardSide;
    // Where the card keeps its hidden archive-path label.
    QPoint cardFileLabel = QPoint(254, 15);

    // The print window: the logo it prints in both copies (at this size on the
    // window) and the small picture it shows at this place.
    QString printLogoPicture;
    QSize printLogoSize;
    QString printDecorPicture;
    QRect printDecorGeometry;

    bool contains(int n) const { return n >= firstNumber && n <= lastNumber; }
    // "Noleggio Ombrellone 7" — no leading zeros.
    QString sectionName(int n) const;
    // "Ombrellone n. 7"
    QString archiveItem(int n) const;
    // "Registra il noleggio o la riconsegna dell'ombrellone n. 7."
    QString statusFor(int n) const;
    // The number as component names carry it: "07", "51", "100".
    static QString componentNumber(int n);

    // The item line both copies of a printed card carry, for an item text as the
    // archive holds it: "BENE NOLEGGIATO:  Ombrellone n. 7" (two blanks after the
    // colon). The archived card prints whatever item its record holds, so the line
    // is built from the text, not from a kind and a number.
    static QString printedItemLine(const QString &itemText);

    static const RentalKind &get(Id id);
    static const QList<RentalKind> &all();
};
