#include "app/PluvexApplication.h"
#include "app/Startup.h"

int main(int argc, char **argv)
{
    // The built-in browser page shares the OpenGL contexts of the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PluvexApplication app(argc, argv);
    return RunPluvex(app);
}
