#pragma once

// The main window lives in ui/main/; this path stays for code that includes it from outside.
#include "ui/main/untmain.h"
