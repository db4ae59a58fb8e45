#pragma once

// The message window lives in ui/msg/; this path stays for code that includes it from outside.
#include "ui/msg/untmsg.h"
