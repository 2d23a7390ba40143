# A stand-in for the NDK's toolchain file on a desktop without the NDK: the
# host's compiler, with ANDROID set, so the phone's configure path runs
# (android/check.sh). Nothing built with it is a phone binary.
set(ANDROID ON CACHE BOOL "" FORCE)
set(JM_ANDROID_STUB ON CACHE BOOL "" FORCE)
