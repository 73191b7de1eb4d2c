#pragma once

#include <QStringList>

// Help paragraphs that more than one window shows.
namespace HelpTexts {

// How a rental is registered, from the start menu to the end of the rental: the
// start menu's help and the umbrella group menu's help both tell it.
QStringList rentalDesk();

} // namespace HelpTexts
