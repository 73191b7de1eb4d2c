#include "rental/cardprintwindow.h"

CardPrintWindow::CardPrintWindow(const RentalKind &kind, QWidget *parent)
    : QDialog(parent), m_kind(kind)
{
    setWindowTitle(kind.printCaption);
}

CardPrintWindow::~CardPrintWindow() = default;

void CardPrintWindow::setCardTexts(const CardPrintTexts &texts)
{
    m_texts = texts;
}

CardPrintTexts CardPrintWindow::cardTexts() const
{
    return m_texts;
}
