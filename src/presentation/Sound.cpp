#include "presentation/Sound.h"

namespace wm {

SoundClip SoundClip::Deferred(std::function<AudioClipPtr()> make) {
    SoundClip clip;
    clip.m_job = std::make_shared<Job>();
    clip.m_job->make = std::move(make);
    return clip;
}

AudioClipPtr SoundClip::Get() const {
    if (!m_job) return m_ready;
    Job& job = *m_job;
    // A second caller blocks here until the first has finished making it.
    std::call_once(job.once, [&job] { job.clip = job.make(); });
    return job.clip;
}

}  // namespace wm
