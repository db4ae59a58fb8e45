#pragma once

// The reference window lives in ui/ziliao/; this path stays for code that includes it from outside.
#include "ui/ziliao/untziliao.h"
