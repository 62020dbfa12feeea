#include <nlohmann/json.hpp>
#include <SDL2/SDL.h>
#include <core/c.h>
#include <vector>
#include <ui/mergeUIController.h>
