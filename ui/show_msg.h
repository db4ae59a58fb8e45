#pragma once

// ShowMsg lives with the message window in ui/msg/; this path stays for code that includes it
// from outside.
#include "ui/msg/show_msg.h"
