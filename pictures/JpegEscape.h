#pragma once
// libjpeg's errors as a jump back to the caller, where libjpeg's default would end the
// program. The function that calls setjmp on `target` must own nothing with a
// destructor, since the jump skips it.

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

// libjpeg reports through `base`, which comes first, so the jpeg_error_mgr pointer
// that libjpeg hands back converts to the whole.
struct JpegEscape {
    jpeg_error_mgr base;
    std::jmp_buf target;
};

[[noreturn]] inline void escapeFromJpeg(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegEscape*>(info->err)->target, 1);
}

// Makes `escape` libjpeg's error manager; the result goes into the object's `err`.
inline jpeg_error_mgr* escapingErrors(JpegEscape& escape)
{
    jpeg_error_mgr* errors = jpeg_std_error(&escape.base);
    errors->error_exit = escapeFromJpeg;
    return errors;
}
