#include "app/PluvexApplication.h"
#include "app/Startup.h"

int main(int argc, char **argv)
{
    // No Qt::AA_ShareOpenGLContexts here: it makes Qt create an OpenGL context at start, loading
    // the OpenGL driver for a browser page that most runs never show. The browser page sets up
    // the sharing when it first loads the web engine (WebBrowser::plugin).
    PluvexApplication app(argc, argv);
    return RunPluvex(app);
}
