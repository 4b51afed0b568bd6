#include "dsp/drive_table.h"
