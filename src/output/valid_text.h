#pragma once

#include <QString>

// Text that every reader of the outputs takes: a surrogate without its partner (a broken
// character reference, a pair cut apart) becomes U+FFFD. True when anything was replaced.
bool ReplaceLoneSurrogates(QString& text);
