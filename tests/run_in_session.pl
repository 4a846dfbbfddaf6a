#!/usr/bin/env perl
# Runs one command of a whole-program case in a session of its own, and
# leaves nothing of it behind:
#
#   run_in_session.pl SECONDS COMMAND [ARGUMENT...]
#
# The session keeps a Ctrl-C that a stand-in sends to its process group
# from reaching the test. When SECONDS have passed, every process of the
# session gets SIGTERM, and SIGKILL AMBERSHORE_SESSION_GRACE seconds later
# (default 5); when the command ends, whatever it left running in its
# session gets SIGKILL, so that no stand-in outlives its case. A process of
# the session is one whose session or process group is the command's, found
# in /proc.
#
# Ends with the command's status, 128 + N when a signal N ended it (as a
# shell reports it), or 124 when the time ran out. Standard input, output
# and error are the command's; this script writes nothing on them.
use strict;
use warnings;
use POSIX qw(setsid);

@ARGV >= 2 or die "usage: $0 SECONDS COMMAND [ARGUMENT...]\n";
my ($seconds, @command) = @ARGV;
my $grace = $ENV{AMBERSHORE_SESSION_GRACE} // 5;

my $pid = fork;
defined $pid or die "run_in_session.pl: cannot fork: $!\n";
if ($pid == 0) {
  setsid() or die "run_in_session.pl: cannot start a session: $!\n";
  { no warnings 'exec'; exec { $command[0] } @command; }
  print STDERR "run_in_session.pl: cannot run $command[0]: $!\n";
  POSIX::_exit(127);
}

# The processes whose session or process group is the command's.
sub members {
  my @found;
  opendir(my $proc, '/proc') or return ();
  for my $entry (readdir $proc) {
    next unless $entry =~ /^\d+$/ && $entry != $$;
    open(my $stat, '<', "/proc/$entry/stat") or next;
    my $line = <$stat>;
    close $stat;
    next unless defined $line && $line =~ /\)\s+\S+\s+\d+\s+(\d+)\s+(\d+)/;
    push @found, $entry if $1 == $pid || $2 == $pid;
  }
  closedir $proc;
  return @found;
}

sub signal_session {
  my ($signal) = @_;
  kill $signal, -$pid;
  kill $signal, members();
}

my $status;
my $timed_out = 0;

# Waits for the command for at most $limit seconds; false when it is still
# running then.
sub wait_for_command {
  my ($limit) = @_;
  my $ended = eval {
    local $SIG{ALRM} = sub { die "alarm\n" };
    alarm $limit;
    my $waited = waitpid($pid, 0);
    alarm 0;
    $status = $? if $waited == $pid;
    1;
  };
  return defined $ended;
}

# A test that is stopped from outside takes its session with it.
for my $name (qw(TERM INT HUP)) {
  $SIG{$name} = sub {
    signal_session('KILL');
    exit 128 + ($name eq 'TERM' ? 15 : $name eq 'INT' ? 2 : 1);
  };
}

if (!wait_for_command($seconds)) {
  $timed_out = 1;
  signal_session('TERM');
  if (!wait_for_command($grace)) {
    signal_session('KILL');
    wait_for_command(5);
  }
}
# Whatever is left, the command's or not, ends with it. Processes that are
# already gone are reaped by whoever their parent is now.
for (1 .. 50) {
  my @left = members();
  last unless @left;
  kill 'KILL', @left;
  kill 'KILL', -$pid;
  select(undef, undef, undef, 0.02);
  last if !grep { -e "/proc/$_" && !zombie($_) } @left;
}

sub zombie {
  my ($member) = @_;
  open(my $stat, '<', "/proc/$member/stat") or return 1;
  my $line = <$stat>;
  return defined $line && $line =~ /\)\s+Z\s/;
}

exit 124 if $timed_out;
exit 127 unless defined $status;
exit 128 + ($status & 127) if $status & 127;
exit $status >> 8;
