// The evaluator: any text compiles to a program or an error, and evaluates to a value or an
// error code, within the stack budget of a program thread.

#include "platform/eval/bind_scope.h"
#include "platform/eval/expression.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const rt::Expression x = rt::Expression::compile(text);
    int code = 0;
    x.evaluate(&code);
    return 0;
}
