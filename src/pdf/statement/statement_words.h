#pragma once

#include "pdf/page/word_lists.h"

// Combined vocabularies of the statement run, each prepared once.

// Any column title.
const TWordList& AllHeaderWords();
// Titles a header line may start with.
const TWordList& HeaderStartWords();
// Titles of sections and texts that end a table.
const TWordList& SectionStopWords();
// Texts that contain column words without being column titles.
const TWordList& HeaderExclusionWords();
