#pragma once

#include "errors.h"

namespace furloom {

// The errors of reading a picture file.

// The file cannot be opened for reading; the path is shown exactly as the caller composed it.
class EFOpenError : public FurloomError {
public:
    explicit EFOpenError(const QString& path);
};

// The file ends before its header, colour table or colour masks are complete.
class EReadError : public FurloomError {
public:
    EReadError();
};

// The bytes are not a bitmap we can make: wrong signature, planes, header or limits.
class EInvalidGraphic : public FurloomError {
public:
    EInvalidGraphic();
};

// There is no kind for "the system refused to make the bitmap, with an error code": here the
// decoder makes every bitmap itself, in memory it allocates, so no system call with an error
// code is involved. A picture too large to make is refused by the decoder's limits
// (EInvalidGraphic) and a failed allocation of drawing surfaces by EOutOfResources.

} // namespace furloom
