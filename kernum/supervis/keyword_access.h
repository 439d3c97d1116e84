// The keyword readers that the information level uses (INFO, INFO_DBG).
#pragma once
#include "command_bridge.h"
#include "supervis/keyword_readers.h"
