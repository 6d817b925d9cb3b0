#pragma once
// The status writer of long steps, shared by the model library and the MCAD links.

#include <QString>

#include "shell/sinks.h"

// Blue (32-bit colour, red in the low byte): growing steps and the save prompt.
inline constexpr int kStatusBlue = 0xFF0000;

// Writes the text into the label: bold exactly when the text holds " (фиксация)...", blue when
// it holds " (выращивание)...", otherwise the system window-text colour; then lets pending
// window events run so that the label repaints. Nothing without a label.
void ShowStatus(StatusLabel* label, const QString& text);
