/*
 * Owns the sound device; the destructor is defined here because the header only forward-declares
 * AudioDevice, which unique_ptr must see whole to delete.
 */
#include "platform/Audio.h"

#include "platform/AudioDevice.h"

namespace bh {


Audio::Audio(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}
Audio::~Audio() = default;

}  // namespace bh
