// OpenAL's functions as the desktop build calls them: each opens the library
// on its first call and forwards to its own function from then on. Without
// the library no device opens, so the audio falls back to its headless mixer.
// The phone links OpenAL as usual.
#ifndef __ANDROID__
#include <AL/al.h>
#include <AL/alc.h>

#include "platform/system/SystemLibrary.h"

JM_SYSTEM_LIBRARY(OpenAl, "libopenal.so.1", "The OpenAL library")

#define JM_AL(ret, name, params, args, missing) JM_FORWARD(OpenAl, ret, name, params, args, missing)
#define JM_AL_VOID(name, params, args) JM_FORWARD_VOID(OpenAl, name, params, args)

JM_AL(ALCdevice*, alcOpenDevice, (const ALCchar* devicename), (devicename), nullptr)
JM_AL(ALCboolean, alcCloseDevice, (ALCdevice * device), (device), ALC_FALSE)
JM_AL(ALCcontext*, alcCreateContext, (ALCdevice * device, const ALCint* attrlist), (device, attrlist), nullptr)
JM_AL_VOID(alcDestroyContext, (ALCcontext * context), (context))
JM_AL(ALCboolean, alcMakeContextCurrent, (ALCcontext * context), (context), ALC_FALSE)
JM_AL(ALCcontext*, alcGetCurrentContext, (void), (), nullptr)
JM_AL_VOID(alcGetIntegerv, (ALCdevice * device, ALCenum param, ALCsizei size, ALCint* values),
           (device, param, size, values))
JM_AL(void*, alcGetProcAddress, (ALCdevice * device, const ALCchar* funcname), (device, funcname), nullptr)
JM_AL(ALCboolean, alcIsExtensionPresent, (ALCdevice * device, const ALCchar* extname), (device, extname), ALC_FALSE)

JM_AL(ALenum, alGetError, (void), (), AL_INVALID_OPERATION)
JM_AL_VOID(alDistanceModel, (ALenum distanceModel), (distanceModel))
JM_AL_VOID(alListenerfv, (ALenum param, const ALfloat* values), (param, values))
JM_AL_VOID(alGenBuffers, (ALsizei n, ALuint* buffers), (n, buffers))
JM_AL_VOID(alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers))
JM_AL_VOID(alBufferData, (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq),
           (buffer, format, data, size, freq))
JM_AL_VOID(alGenSources, (ALsizei n, ALuint* sources), (n, sources))
JM_AL_VOID(alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources))
JM_AL_VOID(alSourcePlay, (ALuint source), (source))
JM_AL_VOID(alSourceStop, (ALuint source), (source))
JM_AL_VOID(alSourcef, (ALuint source, ALenum param, ALfloat value), (source, param, value))
JM_AL_VOID(alSourcefv, (ALuint source, ALenum param, const ALfloat* values), (source, param, values))
JM_AL_VOID(alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value))
JM_AL_VOID(alGetSourcei, (ALuint source, ALenum param, ALint* value), (source, param, value))
#endif
