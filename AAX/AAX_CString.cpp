/*
 * Copies the caller's text, so the caller's buffer may go away afterwards; 1500 characters keep
 * the first 1024.
 */
#include "AAX/AAX_CString.h"

void AAX_CString::Set(const char* newText)
{
  text.assign(newText ? newText : "");
  if (text.size() > kMaxLength)
    text.resize(kMaxLength);
}
