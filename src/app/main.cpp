#include "app/PluvexApplication.h"
#include "app/Startup.h"

int main(int argc, char **argv)
{
    PluvexApplication app(argc, argv);
    return RunPluvex(app);
}
