#pragma once
// The firm and genre frames: edit, search, founder.
#include "firms_genres/windows/tfirmeditfr.h"
#include "firms_genres/windows/tfirmfindfr.h"
#include "firms_genres/windows/tfirmparenteditfr.h"
#include "firms_genres/windows/tgenreeditfr.h"
#include "firms_genres/windows/tgenrefindfr.h"
