#pragma once
// The performer frames: edit, search, link and genre.
#include "browse/windows/tperformereditfr.h"
#include "browse/windows/tperformerfindfr.h"
#include "browse/windows/tperformergenreeditfr.h"
#include "browse/windows/tperformerlinkeditfr.h"
