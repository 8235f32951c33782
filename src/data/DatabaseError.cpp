#include "data/DatabaseError.h"
#include "core/Messages.h"

bool RunReportingDatabaseError(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const DatabaseError &e) {
        ShowErrorMessage(e.message());
    }
    return false;
}
