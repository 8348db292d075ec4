# The languages of po/, each with the Windows language of its resources: CODE:PRIMARY:SUB, as in
# LANGUAGE PRIMARY, SUB (SUB 0 is the language's neutral form, which serves every country's).
set(QUILLO_LANGUAGES
  fr:0x0C:0x00 de:0x07:0x00 es:0x0A:0x00 it:0x10:0x00 pt_BR:0x16:0x01 nl:0x13:0x00 pl:0x15:0x00
  ru:0x19:0x00)
set(QUILLO_LANGUAGE_CODES)
foreach(language ${QUILLO_LANGUAGES})
  string(REPLACE ":" ";" fields ${language})
  list(GET fields 0 code)
  list(APPEND QUILLO_LANGUAGE_CODES ${code})
endforeach()
