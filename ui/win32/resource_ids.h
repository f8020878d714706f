#pragma once

// Shared by the resource script and the code; the resource compiler understands macros only.
#define DRUCKFEDER_ICON 1
#define DRUCKFEDER_PICTURE 2
