#pragma once
// The album frames: edit, insert, search and medium.
#include "browse/windows/talbumeditfr.h"
#include "browse/windows/talbumfindfr.h"
#include "browse/windows/talbuminsertfr.h"
#include "browse/windows/tmediumeditfr.h"
