/*
 * Defines two platform globals, which start null and empty.
 */
#include "platform/state.h"

ProgressShower progressShower = nullptr;
std::string notice;
