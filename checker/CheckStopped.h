#pragma once
// The check cannot go on, for what the machine it runs on lacks, not for anything wrong with
// the book: thrown from wherever that is found, said by the command, which exits with 2.

#include "CheckMessages.h"

struct CheckStopped {
  Said said;
};
