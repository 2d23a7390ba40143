#include "items/ItemPickUp.h"
