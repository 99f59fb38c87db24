#include "game/battle/HandCardsC.h"
