#pragma once

#include <QSize>

namespace furloom {

// The design size of a notebook page, at which both reference pages are laid out.
inline constexpr QSize ReferencePageSize(729, 437);

} // namespace furloom
