#pragma once
// libjpeg's fatal errors, for the decoder and the encoder alike: error_exit
// must not return, so it longjmps back out of the library with the message.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace orvella::imaging::detail {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

inline void ErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

inline void OutputMessage(j_common_ptr) {}

}  // namespace orvella::imaging::detail
