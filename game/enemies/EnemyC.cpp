#include "game/enemies/EnemyC.h"
