#!/usr/bin/perl
# answer_to_start.pl LAUNCHER FOLDER RUNS: runs the launcher in FOLDER
# RUNS times (after one warm-up run), answers its menu with 1 as soon as
# the prompt is out, and prints the median, in seconds, of the time from
# that answer to the start of the first program, the archive tool, which
# writes the monotonic clock to _stamp (start_stamp.cpp).
use strict;
use warnings;
use IPC::Open2;
use Time::HiRes qw(clock_gettime CLOCK_MONOTONIC);

my ($launcher, $folder, $runs) = @ARGV;
die "usage: $0 LAUNCHER FOLDER RUNS\n" unless defined $runs && $runs > 0;
chdir $folder or die "$folder: $!\n";
my @samples;
for my $run (0 .. $runs) {
  unlink "_stamp";
  my $pid = open2(my $out, my $in, $launcher);
  my $seen = '';
  while ($seen !~ /Choice: $/) {
    my $got = sysread($out, my $chunk, 4096);
    die "the launcher gave no prompt: $seen\n" unless $got;
    $seen .= $chunk;
  }
  my $answered = clock_gettime(CLOCK_MONOTONIC);
  syswrite($in, "1\n");
  close $in;
  1 while sysread($out, my $chunk, 4096);
  waitpid($pid, 0);
  die "the launch ended with status $?\n" if $? != 0;
  open(my $stamp, '<', '_stamp') or die "the archive tool did not run\n";
  my $started = <$stamp>;
  push @samples, $started - $answered if $run > 0;
}
@samples = sort { $a <=> $b } @samples;
print $samples[int(@samples / 2)], "\n";
