// core.h: the command core: every key of both layouts over the engine and the scientific
// functions, talking to its window through ShellPort only.
#pragma once

#include "command_ids.h"
#include "command_watch.h"
#include "core_start.h"
#include "core_state.h"
#include "display.h"
#include "entry.h"
#include "expression.h"
#include "function_keys.h"
#include "headless_port.h"
#include "key_table.h"
#include "layout_keys.h"
#include "modes.h"
#include "processor.h"
#include "shell_port.h"
#include "text_table.h"
