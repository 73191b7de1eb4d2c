#pragma once

#include "rental/cardprinttexts.h"
#include "rental/rentalkind.h"

#include <QDialog>

// The print window of a rental card: one design for every kind. The card creates
// it, hands over its texts, shows it modally and frees it.
class CardPrintWindow : public QDialog
{
    Q_OBJECT
public:
    CardPrintWindow(const RentalKind &kind, QWidget *parent = nullptr);
    ~CardPrintWindow() override;

    void setCardTexts(const CardPrintTexts &texts);
    CardPrintTexts cardTexts() const;

protected:
    const RentalKind &m_kind;

private:
    CardPrintTexts m_texts;
};
