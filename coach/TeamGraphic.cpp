#include "coach/TeamGraphic.h"

TeamGraphic::TeamGraphic() = default;

bool TeamGraphic::loadXpm(const char* const*)
{
    return false;
}

int TeamGraphic::getTileCount() const
{
    return 0;
}
