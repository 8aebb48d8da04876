// The bare page the browser version's load time is measured against: an Emscripten program
// that makes a WebGL 2 context on the canvas and presents one cleared frame, nothing more.

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

static void Presented(void) {
    EM_ASM({
        performance.mark('bare-first-frame');
        document.documentElement.setAttribute('data-bare', 'drawn');
    });
}

static EM_BOOL Frame(double time, void* user) {
    (void)time;
    (void)user;
    glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Presented();
    return EM_FALSE;  // one frame
}

int main(void) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        EM_ASM({ document.documentElement.setAttribute('data-bare', 'failed'); });
        return 1;
    }
    emscripten_webgl_make_context_current(context);
    emscripten_request_animation_frame(Frame, 0);
    return 0;
}
