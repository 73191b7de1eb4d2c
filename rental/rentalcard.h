#pragma once

#include "core/rentalkind.h"
#include "core/rentalsection.h"

#include <QDialog>
#include <QScopedPointer>
#include <functional>
#include <memory>

namespace Ui { class RentalCard; }
class CardPrintWindow;
class QLabel;
class QLineEdit;
class CardBoard;
class CardFigureFields;
struct TRecordScheda;

// The rental card: one design for every kind. A board creates a new card for each
// click on an item (owner: the board), puts the item number into the number label
// and the state its tags show into txtDisponibile, shows the card modally and
// frees it. When shown the card reads the number from its board's lblMemory and
// loads the item's section; save, delete and finish write the section, switch the
// board's tags of the item, and the finish appends the rental to the year's archive.
//
// A card writes its item only as it showed it: it keeps the item's section as
// read when shown and as written by its own saves, and "Salva", "Termina
// noleggio" and "Elimina" write nothing when another desk changed the item
// meanwhile; the card then says so and shows the item as the file holds it.
//
// The card knows its board only as a CardBoard (setBoard). A kind's card is a thin
// class that passes its RentalKind row and the factory of its print window.
class RentalCard : public QDialog
{
    Q_OBJECT
public:
    using PrintFactory = std::function<CardPrintWindow *(QWidget *owner)>;

    RentalCard(const RentalKind &kind, PrintFactory makePrint, QWidget *parent = nullptr);
    ~RentalCard() override;

    // The board whose lblMemory names the item and whose tags follow the card's
    // changes; none: the card changes only the file. Not owned.
    void setBoard(CardBoard *board) { m_board = board; }

    const RentalKind &kind() const { return m_kind; }
    // txtNumOmbrellone (txtNumCanoa, ... after the kind) and txtDisponibile.
    QLabel *numberLabel() const;
    QLabel *stateLabel() const;

    // The item number a text names: the trimmed text must be exactly the decimal
    // text of one of the kind's numbers; 0 otherwise.
    int itemNumber(const QString &text) const;

    // Handlers, bound to the components of the same names.
    void FormShow();
    void btnSalvaClick();
    void btnNuovoClick();
    void btnTerminatoClick();
    void btnStampaClick();
    void btnApplicaClick();
    void btnTotOreClick();
    void btnTotaleClick();
    void impOraInizioClick();
    void impOraFineClick();

    static const QString SaveWithoutCustomerText;
    static const QString SavedText;
    static const QString DeleteQuestion;
    static const QString DeletedText;
    static const QString FinishWithoutCustomerText;
    static const QString FinishQuestion;
    static const QString ArchivedText;
    // The record reached the archive but the item could not be freed in Bagnolux.ini.
    QString freeingFailedText(int n) const;
    // "Elimina" could not free the item in Bagnolux.ini.
    QString deletingFailedText(int n) const;
    // Another desk changed item n after the card showed it; `standing` is the item
    // as the file holds it now.
    QString changedElsewhereText(int n, const RentalSection &standing) const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setUpPictures();
    void setUpEdits();
    void emptyCard();
    void showBlankFiguresEmpty();
    RentalSection sectionFromFields() const;
    void fieldsFromSection(const RentalSection &values);
    // The section of item n as this card last showed or saved it.
    RentalSection shownSection(int n) const;
    void rememberShown(int n, const RentalSection &values);
    // Another desk changed item n meanwhile: the card and the board's tags show it
    // as the file holds it now, and the attendant is told.
    void showChangedElsewhere(int n, const RentalSection &standing);
    TRecordScheda recordFromFields() const;
    QString trimmedText(const QLineEdit *edit) const;
    void switchBoardTags(int n, bool rented);
    int finishYear() const;

    QScopedPointer<Ui::RentalCard> m_ui;
    // Found once the form is built; the card is not built without every field.
    std::unique_ptr<const CardFigureFields> m_fields;
    const RentalKind &m_kind;
    CardBoard *m_board = nullptr;
    PrintFactory m_makePrint;
    int m_shownNumber = 0;
    RentalSection m_shown;
};
