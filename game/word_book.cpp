#include "word_book.h"
